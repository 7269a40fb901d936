// Play to first sample on the system's own sound device, for the Windows build under Wine (the Linux build measures it in sound_device_bench).
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdio>

#include "bench/play_latency.h"

// Prints "play to first sample over 200 plays: mean M ms, worst W ms".
int main(int, char**) {
    PlayLatencyProbe probe;
    if (!probe.Ready()) {
        std::fprintf(stderr, "no sound device\n");
        return 1;
    }
    constexpr int Plays = 200;
    double total = 0, worst = 0;
    for (int i = 0; i < Plays; ++i) {
        const double seconds = probe.PlayOnce();
        total += seconds;
        worst = std::max(worst, seconds);
    }
    std::printf("play to first sample over %d plays: mean %.3f ms, worst %.3f ms\n", Plays,
                total / Plays * 1e3, worst * 1e3);
    return 0;
}
