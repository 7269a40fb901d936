// Shared by the screen benchmarks: the test window with its cursor, whole main-loop turns of a screen in play, and the switch from one screen to another.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/app.h"
#include "games/menu/main_menu.h"
#include "games/screen.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

inline void StartScreens() {
    StartTestWindow();
    LoadTestCursor();
    MusicEnabled = 0;  // only TaquinGame and TicTacToeGame open a music stream then
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(637, 3);
}

inline void Leave() {
    ReleaseAllScreens();
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(637, 3);
}

// Whole main-loop turns (the frame routine, the cursor and the swap) of the screen
// that `enter` has made current and brought into play.
inline void MeasureFrames(benchmark::State& state, const std::function<void()>& enter) {
    StartScreens();
    enter();
    for (auto _ : state) RunMainLoopTurn();
    Leave();
}

// One switch: the screen left is released and the next one initialised, which
// loads its pictures, decodes its effects and opens its music where it has one.
template <void (*InitFrom)(), void (*ReleaseFrom)(), void (*InitTo)(), void (*ReleaseTo)()>
void BM_Switch(benchmark::State& state) {
    StartScreens();
    for (auto _ : state) {
        state.PauseTiming();
        InitFrom();
        state.ResumeTiming();
        ReleaseFrom();
        InitTo();
        state.PauseTiming();
        ReleaseTo();
        state.ResumeTiming();
    }
    Leave();
}

// Both switches of a game and the menu, as "BM_Switch/MenuTo<game>" and
// "BM_Switch/<game>ToMenu"; answers true so that a namespace-scope constant can hold it.
template <void (*Init)(), void (*Release)()>
bool RegisterSwitches(const std::string& game) {
    benchmark::RegisterBenchmark(("BM_Switch/MenuTo" + game).c_str(),
                                 BM_Switch<InitMainMenu, ReleaseMainMenu, Init, Release>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Switch/" + game + "ToMenu").c_str(),
                                 BM_Switch<Init, Release, InitMainMenu, ReleaseMainMenu>)
        ->Unit(benchmark::kMillisecond);
    return true;
}
