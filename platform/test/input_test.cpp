// The test backend's mouse and keys: the state the test set, read as the SDL backend's would be.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/input.h"
#include "platform/test/test_host.h"

namespace {

// Main thread only.
int MouseX = 0;
int MouseY = 0;
bool MouseDown = false;
int ReadsUntilRelease = 0;  // of a press by PressMouseButtonFor; 0 for none
// By the key table's ids, which are bytes.
bool Keys[256] = {};
bool Scancodes[512] = {};

bool IsScancodeDown(uint16_t scancode) {
    return scancode != 0 && scancode < 512 && Scancodes[scancode];
}

}  // namespace

namespace TestHost {

void SetMouse(int x, int y) {
    MouseX = x;
    MouseY = y;
}

void SetMouseButton(bool down) {
    MouseDown = down;
    ReadsUntilRelease = 0;
}

void PressMouseButtonFor(int reads) {
    MouseDown = reads > 0;
    ReadsUntilRelease = reads;
}

void SetKey(uint8_t keyId, bool down) { Keys[keyId] = down; }

void SetScancode(uint16_t scancode, bool down) {
    if (scancode < 512) Scancodes[scancode] = down;
}

void ReleaseAllKeys() {
    for (bool& key : Keys) key = false;
    for (bool& key : Scancodes) key = false;
}

bool IsSystemCursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace TestHost

namespace Platform {

bool IsTableKeyDown(uint8_t keyId, uint16_t scancode, uint16_t alternate) {
    return Keys[keyId] || IsScancodeDown(scancode) || IsScancodeDown(alternate);
}

MouseState ReadMouse() {
    MouseState mouse = {MouseX, MouseY, MouseDown};
    if (ReadsUntilRelease > 0 && --ReadsUntilRelease == 0) MouseDown = false;
    return mouse;
}

}  // namespace Platform
