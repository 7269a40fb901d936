// The browser side of the host: the frame cap returns to the page, a visible tab is in front, the page owns full screen, GL is WebGL 1.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "platform/clock.h"
#include "platform/input.h"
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

// The pictures are 640 x 480: on a tablet's two or three device pixels a CSS pixel, a
// canvas of device pixels would give the GPU four to nine times the pixels to fill for
// no more detail, and a school Chromebook's frames would pay for it.
bool WindowDrawsAtDevicePixels() { return false; }

// A game pushes one history entry; the back gesture pops it, and that popstate is the
// request. A game left otherwise takes its entry back itself, and the popstate that
// answers is not a request.
void NoteGameScreen(bool inGame) {
    EM_ASM({
        var back = Module.kipoloBack;
        if (!back) {
            back = Module.kipoloBack = {};
            back.inGame = false;
            back.requested = false;
            back.ownPops = 0;
            window.addEventListener("popstate", function() {
                if (back.ownPops > 0) {
                    back.ownPops -= 1;
                } else if (back.inGame) {
                    back.inGame = false;
                    back.requested = true;
                }
            });
        }
        if ($0 && !back.inGame) {
            history.pushState({ kipoloGame: true }, "");
            back.inGame = true;
        } else if (!$0 && back.inGame) {
            back.inGame = false;
            back.ownPops += 1;
            history.back();
        }
    }, inGame);
}

bool TakeBackRequest() {
    return EM_ASM_INT({
        var back = Module.kipoloBack;
        if (!back || !back.requested) return 0;
        back.requested = false;
        return 1;
    }) != 0;
}

}  // namespace Platform
