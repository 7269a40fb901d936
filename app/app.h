// The program entry's pieces: the whole start-up and shutdown, one main-loop turn, the mouse cursor, the home button.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program entry; answers 0 on every path. Of the command line it reads only the
// switches' options.
int RunProgram(int argc, const char* const* argv);
// One turn of the main loop: the switches' scan, the current frame routine, ResetView,
// the home button, the switches' ring, the cursor, PresentFrame(true). The caller tests IsQuitRequested afterwards.
void RunMainLoopTurn();
// Turns until the quit flag is set; the turn in which it is set completes.
void RunMainLoop();
// The release routines of every screen, in the shutdown order.
void ReleaseAllScreens();

bool LoadMouseCursor(const char* path);
// Not drawn while the last input was a finger.
void DrawMouseCursor();
void ReleaseMouseCursor();

// The home button of the games, shown while the last input was a finger; a tap on it
// is Escape for that turn. A missing picture leaves it unseen but still there.
bool LoadHomeButton(const char* path);
// Before the frame routine: a tap on the button presses Escape for the turn.
void CheckHomeButton();
// After ResetView, over the game.
void DrawHomeButton();
void ReleaseHomeButton();
// A game is current (not the menu, nor no screen at all).
bool IsGameScreenCurrent();
