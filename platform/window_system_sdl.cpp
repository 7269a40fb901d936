// The user's window system on SDL2: only windows someone sees, the focus as the window manager hands it out.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/sdl_local.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace Platform {

bool AcceptsInvisibleWindow() { return false; }

// Without a window manager nobody else hands out the focus.
void TakeInputFocus(SDL_Window* window) { SDL_SetWindowInputFocus(window); }

bool HasInputFocus(SDL_Window* window) { return IsWindowInForeground(window); }

void BeforeSwap(const Viewport&) {}

}  // namespace Platform
