// The main loop and its turn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/screen.h"

// The shell does no clearing; its only input is the way back without a keyboard. A
// press that changes the screen stays with the screen that saw it.
void RunMainLoopTurn() {
    const FrameRoutine screen = CurrentFrameRoutine;
    BeginInputTurn();
    CheckHomeButton();
    if (CurrentFrameRoutine) CurrentFrameRoutine();
    EndInputTurn();
    if (CurrentFrameRoutine != screen) NoteScreenChange(IsGameScreenCurrent());
    ResetView();
    DrawHomeButton();
    DrawMouseCursor();
    PresentFrame(true);
}

// The quit flag is tested after the turn, so a turn in progress always completes.
void RunMainLoop() {
    do {
        RunMainLoopTurn();
    } while (!IsQuitRequested());
}
