// The input system on SDL beneath either machine: the keyboard layout, the queued input events, the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Platform {

// The scancode (USB HID keyboard usage) of the key that types c without modifiers in
// the current keyboard layout; 0 when no key does.
uint16_t ScancodeTypingCharacter(char c);
void ResetKeyboardState();
// The last pointer input was a finger (SDL's translation of a touch into the mouse),
// not a mouse that moved or pressed.
bool LastPointerWasFinger();

void SetSystemCursorVisible(bool visible);

}  // namespace Platform
