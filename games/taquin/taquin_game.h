// The TaquinGame screen: its init, frame and release routines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/screen.h"

// Cannot fail: no load result is tested, a missing file gives an empty picture or sound.
void InitTaquinGame();
void TaquinGameFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseTaquinGame();
// What the switches can press now (the Screen contract's SwitchChoicesRoutine).
int TaquinGameSwitchChoices(int stage, SwitchChoice* choices, int capacity);
