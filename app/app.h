// The program entry's pieces: the whole start-up and shutdown, one main-loop turn, the mouse cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program entry; answers 0 on every path.
int RunProgram();
// One turn of the main loop: the current frame routine, ResetView, the cursor,
// PresentFrame(true). The caller tests IsQuitRequested afterwards.
void RunMainLoopTurn();
// Turns until the quit flag is set; the turn in which it is set completes.
void RunMainLoop();
// The release routines of every screen, in the shutdown order.
void ReleaseAllScreens();

bool LoadMouseCursor(const char* path);
void DrawMouseCursor();
void ReleaseMouseCursor();
