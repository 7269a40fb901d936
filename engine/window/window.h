// The game window, its OpenGL context and the quit flag.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The one game window. The object carries no data: all window state is module
// state, since there is only one window. Constructing it clears the full-screen and
// quit flags and starts the clock.
class GameWindow {
public:
    GameWindow();
};

// Opens the window (full screen on the desktop's own mode unless windowed), makes a
// legacy OpenGL context current on it, probes the renderer. The result is that of
// the context creation; its failures report their own messages.
bool CreateGameWindow(int16_t width, int16_t height, int16_t colourBits, bool windowed,
                      const char* title);
void DestroyGameWindow();

bool IsQuitRequested();
void RequestQuit();
// Handles at most one pending window event (focus, close, quit); the input events
// queued meanwhile leave the queue unhandled, since input is polled.
void PumpOneMessage();
// Blocks until one window event arrives and handles it (the background wait).
void WaitForOneMessage();
// The window has the input focus.
bool IsGameWindowForeground();
bool IsGameWindowAlive();
// The driver took a swap interval of 1 when the window was created.
bool IsSwapControlAvailable();

bool IsHardwareAccelerated();
bool IsTextureRectangleAvailable();
void SetTextureRectangleAvailable(bool available);
void SetWindowTitle(const char* title);

// The desktop's mode is never changed here: both keep their place in the call
// order, and SetFullScreenMode answers true.
bool SetFullScreenMode(int16_t width, int16_t height, int16_t colourBits);
void RestoreDisplayMode();
