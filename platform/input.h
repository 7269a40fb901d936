// Keyboard, mouse and system cursor on SDL.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Platform {

// The scancode (USB HID keyboard usage) of the key that types c without modifiers in
// the current keyboard layout; 0 when no key does.
uint16_t ScancodeTypingCharacter(char c);
void ResetKeyboardState();
// Key keyId of the key table, resolved to up to two scancodes (0 = none): down when
// either is down.
bool IsTableKeyDown(uint8_t keyId, uint16_t scancode, uint16_t alternate);

struct MouseState {
    int x, y;  // logical screen pixels
    bool leftDown;
};
// In full screen the position is kept inside the logical screen, also on the bars.
MouseState ReadMouse();

void SetSystemCursorVisible(bool visible);

}  // namespace Platform
