// Keyboard, mouse and system cursor on SDL2.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input.h"

#include <SDL.h>

#include "platform/sdl_local.h"
#include "platform/test_host.h"
#include "platform/test_host_local.h"
#include "platform/video.h"

namespace Platform {
namespace {

uint32_t LeftPresses = 0;
bool PressSincePump = false;
bool FingerLast = false;

constexpr struct {
    Uint32 first, last;
} InputEventRanges[] = {
    {SDL_KEYDOWN, SDL_MOUSEWHEEL},       // keys, text, mouse motion, buttons and wheel
    {SDL_FINGERDOWN, SDL_MULTIGESTURE},  // touches and gestures
};

}  // namespace

bool IsInputEventType(unsigned type) {
    for (const auto& range : InputEventRanges) {
        if (type >= range.first && type <= range.last) return true;
    }
    return false;
}

void BeginInputNews() { PressSincePump = false; }

void TakeQueuedInput() {
    SDL_Event input[64];
    for (const auto& range : InputEventRanges) {
        int taken;
        while ((taken = SDL_PeepEvents(input, 64, SDL_GETEVENT, range.first, range.last)) > 0) {
            for (int i = 0; i < taken; ++i) NoteInputEvent(input[i]);
        }
    }
}

// SDL's translation of a touch moves and presses the mouse "SDL_TOUCH_MOUSEID"; its
// finger events come beside those.
void NoteInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FingerLast = true; break;
    case SDL_MOUSEMOTION: FingerLast = event.motion.which == SDL_TOUCH_MOUSEID; break;
    case SDL_MOUSEBUTTONDOWN:
        FingerLast = event.button.which == SDL_TOUCH_MOUSEID;
        if (event.button.button == SDL_BUTTON_LEFT) {
            ++LeftPresses;
            PressSincePump = true;
        }
        break;
    default: break;
    }
}

uint16_t ScancodeTypingCharacter(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    SDL_Keycode key = static_cast<unsigned char>(c);
    return static_cast<uint16_t>(SDL_GetScancodeFromKey(key));
}

void ResetKeyboardState() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ResetKeyboard();
}

bool IsTableKeyDown(uint8_t keyId, uint16_t scancode, uint16_t alternate) {
    if (TestHost::IsEnabled())
        return TestHost::IsKeyDown(keyId) || TestHost::IsScancodeDown(scancode) ||
               TestHost::IsScancodeDown(alternate);
    int count = 0;
    // Kept current by the event pumping of every frame.
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](uint16_t code) { return code != 0 && code < count && state[code] != 0; };
    return down(scancode) || down(alternate);
}

MouseState ReadMouse() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) TakeQueuedInput();
    MouseState mouse = {0, 0, false, LeftPresses};
    if (TestHost::IsEnabled()) {
        TestHost::ReadMouse(&mouse.x, &mouse.y, &mouse.leftDown);
        mouse.leftDown = mouse.leftDown || PressSincePump;
        return mouse;
    }
    // Not the global variant, which lags or never updates under X11.
    int windowX = 0, windowY = 0;
    Uint32 buttons = SDL_GetMouseState(&windowX, &windowY);
    mouse.leftDown = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 || PressSincePump;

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

bool LastPointerWasFinger() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) TakeQueuedInput();
    return FingerLast;
}

void SetSystemCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Platform
