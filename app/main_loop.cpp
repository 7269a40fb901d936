// The main loop and its turn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "app/switch_scan.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/screen.h"

// The shell does no clearing; its only input is the way back without a keyboard and
// the switches, which move the engine's pointer before the screen reads it. A press
// that changes the screen stays with the screen that saw it.
void RunMainLoopTurn() {
    const FrameRoutine screen = CurrentFrameRoutine;
    BeginInputTurn();
    CheckHomeButton();
    RunSwitchScan();
    if (CurrentFrameRoutine) CurrentFrameRoutine();
    EndInputTurn();
    if (CurrentFrameRoutine != screen) NoteScreenChange(IsGameScreenCurrent());
    ResetView();
    DrawHomeButton();
    DrawSwitchHighlight();
    DrawMouseCursor();
    PresentFrame(true);
}

// The quit flag is tested after the turn, so a turn in progress always completes.
void RunMainLoop() {
    do {
        RunMainLoopTurn();
    } while (!IsQuitRequested());
}
