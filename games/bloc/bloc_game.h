// The BlocGame screen: its init, frame and release routines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/screen.h"

// When an essential picture fails to load, it releases what it created and the menu
// comes back instead.
void InitBlocGame();
void BlocGameFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseBlocGame();
// What the switches can press now (the Screen contract's SwitchChoicesRoutine).
int BlocGameSwitchChoices(int stage, SwitchChoice* choices, int capacity);
