// The MemoryGame screen: its init, frame and release routines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// False, without touching CurrentFrameRoutine, when an essential picture failed to load.
bool InitMemoryGame();
void MemoryGameFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseMemoryGame();
