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
    // Also down until the next event pump for a press that began since the last one,
    // when its release came before any pump saw it down: a short tap counts.
    bool leftDown;
    // Left presses begun since the program started, as the window system reported
    // them; a release and a new press between two pumps change it while the button
    // stays down.
    uint32_t presses;
};
// In full screen the position is kept inside the logical screen, also on the bars.
MouseState ReadMouse();
// The last pointer input was a finger (SDL's translation of a touch into the mouse),
// not a mouse that moved or pressed.
bool LastPointerWasFinger();

// The screen now current is a game (true) or the menu (false). A browser keeps one
// history entry while a game runs, so that its back gesture leaves the game; the
// desktop does nothing.
void NoteGameScreen(bool inGame);
// True once for each back gesture (a browser's history going back out of a game's
// entry) since the last call; never on the desktop.
bool TakeBackRequest();

void SetSystemCursorVisible(bool visible);

}  // namespace Platform
