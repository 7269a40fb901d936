// The MainMenu screen: its init, frame and release routines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/screen.h"

// Cannot fail.
void InitMainMenu();
void MainMenuFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseMainMenu();
// What the switches can press now (the Screen contract's SwitchChoicesRoutine).
int MainMenuSwitchChoices(int stage, SwitchChoice* choices, int capacity);
