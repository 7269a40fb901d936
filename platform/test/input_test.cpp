// The test backend's mouse and keys: the state the test set, read as the SDL backend's would be.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include "platform/machine.h"
#include "platform/sdl_local.h"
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

// In SDL's order: the touch mouse's motion and button first, then the finger.
void SetFinger(int x, int y, bool down) {
    SDL_Event event;
    if (down) {
        SDL_zero(event);
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.which = SDL_TOUCH_MOUSEID;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    SDL_zero(event);
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    SDL_zero(event);
    event.tfinger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.x = x / 640.0f;
    event.tfinger.y = y / 480.0f;
    SDL_PushEvent(&event);
    SetMouse(x, y);
    SetMouseButton(down);
}

void MoveMouse(int x, int y) {
    SDL_Event event;
    SDL_zero(event);
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    SetMouse(x, y);
}

bool IsSystemCursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace TestHost

namespace Platform {

bool IsTableKeyDown(uint8_t keyId, uint16_t scancode, uint16_t alternate) {
    return Keys[keyId] || IsScancodeDown(scancode) || IsScancodeDown(alternate);
}

MouseState ReadMouse() {
    MouseState mouse = {MouseX, MouseY, MouseDown, 0};
    if (ReadsUntilRelease > 0 && --ReadsUntilRelease == 0) MouseDown = false;
    AddQueuedPresses(&mouse);
    return mouse;
}

}  // namespace Platform
