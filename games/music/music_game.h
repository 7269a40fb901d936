// The MusicGame screen: its init, frame and release routines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/screen.h"

// Cannot fail.
void InitMusicGame();
void MusicGameFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseMusicGame();
// What the switches can press now (the Screen contract's SwitchChoicesRoutine).
int MusicGameSwitchChoices(int stage, SwitchChoice* choices, int capacity);
