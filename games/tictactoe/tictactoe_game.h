// The TicTacToeGame screen: its init, frame and release routines.
#pragma once

// False, without touching CurrentFrameRoutine, when an essential picture failed to load.
bool InitTicTacToeGame();
void TicTacToeGameFrame();
// Safe at any time, any number of times, also when the screen was never loaded.
void ReleaseTicTacToeGame();
