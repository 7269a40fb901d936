// The browser side of the host: the frame cap returns to the page, a visible tab is in front, the page owns full screen, GL is WebGL 1.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "platform/clock.h"
#include "platform/sdl_local.h"

namespace {

bool GaveTurnThisFrame = false;

}  // namespace

namespace Platform {

// emscripten_sleep unwinds to the page's event loop (the program is built with
// ASYNCIFY) and comes back on a timer, so the wait may end late but never early; the
// cap's own loop around it keeps the frame's minimum length.
void SpendFrameWait(uint32_t milliseconds) {
    emscripten_sleep(milliseconds);
    GaveTurnThisFrame = true;
}

void EndFrameTurn() {
    if (!GaveTurnThisFrame) emscripten_sleep(0);
    GaveTurnThisFrame = false;
}

bool IsWindowInForeground(SDL_Window*) {
    return EM_ASM_INT({ return document.visibilityState == "visible" ? 1 : 0; }) != 0;
}

void RequestGlProfile() {}

bool WindowTakesFullScreen() { return false; }

}  // namespace Platform
