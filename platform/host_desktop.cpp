// The desktop side of the host: the frame cap spins, the focused window is in front and covers the screen, GL is the compatibility profile.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/host.h"

namespace Platform {

void SpendFrameWait(uint32_t) {}

void EndFrameTurn() {}

bool IsWindowInForeground(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void RequestGlProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

bool WindowTakesFullScreen() { return true; }

bool WindowDrawsAtDevicePixels() { return true; }

void NoteGameScreen(bool) {}

bool TakeBackRequest() { return false; }

void AwaitDataFolder() {}

}  // namespace Platform
