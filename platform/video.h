// The game window on SDL: the window, its OpenGL context, its events and the letterboxed viewport.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Platform {

// Which attempt gave the window a GL-capable visual.
enum class PixelFormatChoice { Accelerated, Plain, None };

// What a window event means to the window procedure.
enum class WindowEvent { None, CloseRequested, FocusLost, FocusGained, DrawableChanged, Other };

// A rectangle of drawable pixels, origin at the bottom left (GL's convention).
struct Viewport {
    int x, y, width, height;
};

// The logical screen scaled to fit the drawable, aspect kept, centred.
Viewport LetterboxViewport(int drawableWidth, int drawableHeight, int logicalWidth,
                           int logicalHeight);
// The inverse of the scaling for one axis: a drawable pixel (origin top left) to the
// logical pixel it shows, the identity when the sizes are equal; positions left of or
// above the screen stay negative.
int DrawableToLogical(int drawablePos, int viewportPos, int viewportSize, int logicalSize);

// Starts SDL's video and opens the shown window, centred, client area width x height
// (full screen: the desktop's own mode). The GL visual is chosen here, first with an
// accelerated visual, then without; when neither exists the window opens without GL
// and *choice is None. False when no window can be had at all (no display).
bool OpenGameWindow(int width, int height, bool fullScreen, const char* title,
                    PixelFormatChoice* choice);
void SetGameWindowTitle(const char* title);
// Raises the window and gives it the input focus, as a newly shown window has.
void ActivateGameWindow();
bool CreateGameGlContext();
bool MakeGameGlContextCurrent();
// True when this thread has a GL context current (the game window's or a test's).
bool IsGlContextCurrent();
// True when the driver accepted a swap interval of 1.
bool SetSwapIntervalOne();
void SwapGameWindow();
// Destroys the context and the window; harmless when they do not exist.
void CloseGameWindow();
bool GameWindowExists();
bool GameWindowHasFocus();
void MinimiseGameWindow();
// Puts an existing full-screen window back into desktop full screen.
void RestoreGameFullScreen();

// Both first drop every queued input event (mouse, keys, text, touch), unhandled: the
// input is polled, never queued.
// Takes at most one other event; None when there was none.
WindowEvent PollWindowEvent();
// Blocks until an event other than input arrives, and takes it.
WindowEvent WaitWindowEvent();

// Sets glViewport to the letterboxed logical screen (the size the window was opened
// with) in the current drawable and keeps it for the mouse mapping. Needs the
// context current.
void ApplyGameViewport();
Viewport CurrentGameViewport();
// The size the window was opened with, and whether it covers the display.
int GameLogicalWidth();
int GameLogicalHeight();
bool GameWindowIsFullScreen();

}  // namespace Platform
