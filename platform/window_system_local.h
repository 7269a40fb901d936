// What the game window leaves to the window system it runs on: the user's own (window_system_sdl.cpp) or a test's; only platform/ includes this.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/video.h"

struct SDL_Window;

namespace Platform {

// Whether a window nobody sees (SDL's offscreen or dummy driver) will do. On the
// user's desktop it would wait for ever for the focus: it counts as no window.
bool AcceptsInvisibleWindow();
// Called once the window is shown and raised.
void TakeInputFocus(SDL_Window* window);
bool HasInputFocus(SDL_Window* window);
// Called with the game's context current just before every swap; viewport is the one
// ApplyGameViewport set.
void BeforeSwap(const Viewport& viewport);

}  // namespace Platform
