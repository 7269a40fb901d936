// What input asks of the window system on SDL2: the queued input events, the keyboard layout, forgetting the keys held, the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/input_system.h"
#include "platform/machine.h"
#include "platform/sdl_local.h"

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

void AddQueuedPresses(MouseState* mouse) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) TakeQueuedInput();
    mouse->presses = LeftPresses;
    mouse->leftDown = mouse->leftDown || PressSincePump;
}

bool LastPointerWasFinger() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) TakeQueuedInput();
    return FingerLast;
}


uint16_t ScancodeTypingCharacter(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    SDL_Keycode key = static_cast<unsigned char>(c);
    return static_cast<uint16_t>(SDL_GetScancodeFromKey(key));
}

void ResetKeyboardState() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ResetKeyboard();
}

void SetSystemCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Platform
