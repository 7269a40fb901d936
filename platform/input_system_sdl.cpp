// What input asks of the window system on SDL2: the keyboard layout, forgetting the keys held, the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/input.h"

namespace Platform {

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
