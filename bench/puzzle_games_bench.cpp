// CPU cost of a frame of MusicGame, TaquinGame, TicTacToeGame and SilhouetteGame in play, and of each switch between the menu and one of them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/screen_bench.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/silhouette/silhouette_game.h"
#include "games/taquin/taquin_game.h"
#include "games/tictactoe/tictactoe_game.h"

namespace {

void Turns(int n) {
    for (int i = 0; i < n; ++i) RunMainLoopTurn();
}

// No sound is pulled, so the first voice plays on and the game keeps presenting:
// the rocking animals, the track and its question marks are drawn every frame.
void BM_MusicGameFramePresenting(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitMusicGame();
        Turns(2);
    });
}
BENCHMARK(BM_MusicGameFramePresenting);

void BM_TaquinGameFrameWithPointerOnBoard(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitTaquinGame();
        TestHost::SetMouse(420, 240);
        Turns(2);
    });
}
BENCHMARK(BM_TaquinGameFrameWithPointerOnBoard);

void BM_TicTacToeGameFrameWithMarks(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitTicTacToeGame();
        TestHost::SetMouse(410, 240);
        TestHost::SetMouseButton(true);
        RunMainLoopTurn();
        TestHost::SetMouseButton(false);
        Turns(100);  // the computer has answered
        TestHost::SetMouse(637, 3);
    });
}
BENCHMARK(BM_TicTacToeGameFrameWithMarks);

void BM_SilhouetteGameFrameDragging(benchmark::State& state) {
    MeasureFrames(state, [] {
        InitSilhouetteGame();
        Turns(20);
        TestHost::SetMouse(75, 440);  // piece 0 in hand: the drag runs once per loose piece
        TestHost::SetMouseButton(true);
        Turns(2);
        TestHost::SetMouse(320, 200);
    });
}
BENCHMARK(BM_SilhouetteGameFrameDragging);

const bool Switches = RegisterSwitches<InitMusicGame, ReleaseMusicGame>("Music") &&
                      RegisterSwitches<InitTaquinGame, ReleaseTaquinGame>("Taquin") &&
                      RegisterSwitches<InitTicTacToeGame, ReleaseTicTacToeGame>("TicTacToe") &&
                      RegisterSwitches<InitSilhouetteGame, ReleaseSilhouetteGame>("Silhouette");

}  // namespace

BENCHMARK_MAIN();
