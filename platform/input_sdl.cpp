// The state of the keys and the mouse, as SDL2 keeps it while it pumps events.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"

#include <SDL.h>

#include "platform/sdl_local.h"
#include "platform/video.h"

namespace Platform {

bool IsTableKeyDown(uint8_t, uint16_t scancode, uint16_t alternate) {
    int count = 0;
    // Kept current by the event pumping of every frame.
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](uint16_t code) { return code != 0 && code < count && state[code] != 0; };
    return down(scancode) || down(alternate);
}

MouseState ReadMouse() {
    MouseState mouse = {0, 0, false, 0};
    // Not the global variant, which lags or never updates under X11.
    int windowX = 0, windowY = 0;
    Uint32 buttons = SDL_GetMouseState(&windowX, &windowY);
    mouse.leftDown = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    AddQueuedPresses(&mouse);

    int logicalWidth = GameLogicalWidth(), logicalHeight = GameLogicalHeight();
    int drawableX = windowX, drawableY = windowY;
    int drawableHeight = logicalHeight;
    if (SDL_Window* window = GameSdlWindow()) {
        int windowWidth = 0, windowHeight = 0, drawableWidth = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        if (windowWidth > 0 && windowHeight > 0) {
            drawableX = static_cast<int>(static_cast<long long>(windowX) * drawableWidth / windowWidth);
            drawableY = static_cast<int>(static_cast<long long>(windowY) * drawableHeight / windowHeight);
        }
    }
    Viewport viewport = CurrentGameViewport();
    // The viewport's origin is at the bottom of the drawable; the mouse's at the top.
    int viewportTop = drawableHeight - viewport.y - viewport.height;
    mouse.x = DrawableToLogical(drawableX, viewport.x, viewport.width, logicalWidth);
    mouse.y = DrawableToLogical(drawableY, viewportTop, viewport.height, logicalHeight);
    if (GameWindowIsFullScreen() && logicalWidth > 0 && logicalHeight > 0) {
        mouse.x = SDL_clamp(mouse.x, 0, logicalWidth - 1);
        mouse.y = SDL_clamp(mouse.y, 0, logicalHeight - 1);
    }
    return mouse;
}

}  // namespace Platform
