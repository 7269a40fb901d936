// The main loop and its turn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "engine/graphics/graphics.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/screen.h"

// The shell does nothing else per turn: no clearing and no input polling of its own.
void RunMainLoopTurn() {
    if (CurrentFrameRoutine) CurrentFrameRoutine();
    ResetView();
    DrawMouseCursor();
    PresentFrame(true);
}

// The quit flag is tested after the turn, so a turn in progress always completes.
void RunMainLoop() {
    do {
        RunMainLoopTurn();
    } while (!IsQuitRequested());
}
