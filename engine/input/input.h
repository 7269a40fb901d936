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
bool IsMouseButtonDown();
void ShowMouse();
void HideMouse();
