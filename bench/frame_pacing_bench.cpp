// Frame pacing: 1000 turns of the main loop over an empty screen, the intervals between frame ends. Run under a display:
// SPDX-License-Identifier: GPL-3.0-or-later
//   xvfb-run -a -s "-screen 0 640x480x24" build/bench/frame_pacing_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/app.h"
#include "engine/window/window.h"

int main() {
    new GameWindow();
    if (!CreateGameWindow(640, 480, 16, true, "Kipolo frame pacing")) {
        std::fprintf(stderr, "no game window: run under a display (xvfb-run)\n");
        return 1;
    }
    constexpr int Turns = 1000;
    using Clock = std::chrono::steady_clock;
    std::vector<double> intervals;
    intervals.reserve(Turns);
    // The first turns settle the swap and the cap.
    for (int turn = 0; turn < 10; ++turn) RunMainLoopTurn();
    Clock::time_point previous = Clock::now();
    for (int turn = 0; turn < Turns; ++turn) {
        RunMainLoopTurn();
        Clock::time_point now = Clock::now();
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        previous = now;
    }
    DestroyGameWindow();

    std::sort(intervals.begin(), intervals.end());
    auto at = [&](double fraction) { return intervals[static_cast<size_t>(fraction * (Turns - 1))]; };
    std::printf("frame pacing over %d turns (floor 14.000 ms): min %.3f ms, median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                Turns, intervals.front(), at(0.5), at(0.99), intervals.back());
    return 0;
}
