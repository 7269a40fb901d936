// Polled mouse and keyboard state, and the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Key ids of the key table (0..92) that the screens use.
constexpr uint8_t KeyLeft = 0;
constexpr uint8_t KeyUp = 1;
constexpr uint8_t KeyDown = 2;
constexpr uint8_t KeyRight = 3;
constexpr uint8_t KeySpace = 4;
constexpr uint8_t KeyReturn = 7;
constexpr uint8_t KeyF4 = 13;
constexpr uint8_t KeyTab = 23;
constexpr uint8_t KeyEscape = 24;
constexpr int KeyCount = 93;

void InitKeyboard();
// A level, not an edge: true while the key is down now.
bool IsKeyDown(uint8_t keyId);
// Logical 640x480 screen pixels; callers take them as 16-bit signed values.
int32_t GetMouseX();
int32_t GetMouseY();
// Reads up while the press that was down at the last screen change is held: a press
// is one click, on the screen where it began.
bool IsMouseButtonDown();
// The number of the last press since the start: a new number is a new press, also when
// the last one was let go and this one began between two reads.
uint32_t MousePressNumber();
void ShowMouse();
void HideMouse();

// The last pointer input was a finger on a touch screen (until a mouse moves or
// presses again).
bool IsTouchInput();

// The main loop's turn around the frame routine. BeginInputTurn takes a back gesture
// of the browser as Escape for the turn; EndInputTurn lets go of an Escape pressed by
// PressEscapeThisTurn or a back gesture.
void BeginInputTurn();
void PressEscapeThisTurn();
void EndInputTurn();
// The current screen changed to a game (true) or to the menu (false): the press down
// now belongs to the screen that saw it.
void NoteScreenChange(bool toGame);
// The press down now is used up: the button reads up until it is let go or a new
// press begins.
void UseUpMousePress();

// A pointer the program moves in place of the mouse (the switches' scanner): while it
// is set, GetMouseX, GetMouseY, IsMouseButtonDown and MousePressNumber answer it, so
// a screen cannot tell it from a mouse. Its button going down begins a new press with
// a number of its own; after EndProgramPointer the real mouse answers again, under a
// new number.
void SetProgramPointer(int32_t x, int32_t y, bool down);
void EndProgramPointer();
// The real mouse (or finger) whatever the program pointer says, for the code that
// drives the program pointer and must see the user take over.
struct RealMouse {
    int32_t x, y;
    bool down;
    uint32_t presses;  // left presses the window system reported since the start
};
RealMouse ReadRealMouse();
