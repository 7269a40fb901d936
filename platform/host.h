// The host seam: what the system the program runs on defines, the desktop (host_desktop) or a browser page (host_browser), chosen by the build's file list.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

// A host is host_desktop.cpp or host_browser.cpp, with the languages' file of its
// system (locale_env.cpp on Linux, locale_sdl.cpp on Windows, locale_web.cpp in the
// browser) and the start dialog's window (dialog.h: dialog_sdl.cpp or dialog_web.cpp).
namespace Platform {

// --- Frames.

// Called over and over while the frame cap waits, with the milliseconds still to
// wait. The desktop spins on purpose (precision over processor use) and returns at
// once; a browser tab hands the time to the page until its next animation frame: the
// page must have its turn between frames to show them, play sound and serve the music
// worker's file reads.
void SpendFrameWait(uint32_t milliseconds);
// Called once at the end of every frame, after the wait: a browser tab waits for the
// page's next animation frame also when the frame took longer than the cap.
void EndFrameTurn();

// --- Screens and the way back.

// The screen now current is a game (true) or the menu (false). A browser keeps one
// history entry while a game runs, so that its back gesture leaves the game; the
// desktop does nothing.
void NoteGameScreen(bool inGame);
// True once for each back gesture (a browser's history going back out of a game's
// entry) since the last call; never on the desktop.
bool TakeBackRequest();

// --- Data and languages.

// Returns once the data folder is in place. A page may start the program while the data
// package is still coming from the device's own cache; elsewhere the folder is there.
void AwaitDataFolder();
// The user's languages, most wanted first, as locale names ("fr_FR.UTF-8", "pt-BR", "ja").
std::vector<std::string> PreferredLanguages();

// --- The game window. Only the platform's own window code calls these.

// The desktop's foreground is the window with the keyboard focus; a browser's is a
// visible tab.
bool IsWindowInForeground(SDL_Window* window);
// The GL profile the game's context asks for, after SDL_GL_ResetAttributes: the
// desktop's compatibility profile; a browser keeps the reset's OpenGL ES 2, which is
// WebGL 1, with emcc's emulation of the fixed-function calls on top.
void RequestGlProfile();
// Whether the game's own window may cover the screen. A browser grants full screen to
// a page on a click only: the page asks for it on the start form's Ok, and its canvas
// is scaled there, so the window itself never does.
bool WindowTakesFullScreen();
// Whether the window's drawable has the screen's own pixels (a desktop's high-density
// display) or the window's size in points (a browser's canvas in CSS pixels, which
// the browser scales to the screen).
bool WindowDrawsAtDevicePixels();

}  // namespace Platform
