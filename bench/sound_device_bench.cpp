// Sound benchmarks on a real SDL audio device (the disk driver, paced like hardware): Play-to-first-sample latency, music refills under load.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/play_latency.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "tests/sound/device_watch.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

// SDL's disk driver writes every mixed buffer to this file, waiting a buffer's time
// between callbacks as a sound card would.
void UseDiskDevice(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

// From Play to the moment the device's callback hands out the buffer's first frame.
void BM_PlayToFirstSample(benchmark::State& state) {
    UseDiskDevice("/dev/null");
    PlayLatencyProbe probe;
    if (!probe.Ready()) {
        state.SkipWithError("no audio device");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        const double seconds = probe.PlayOnce();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(BM_PlayToFirstSample)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

int CoresOfThisProcess() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return int(std::thread::hardware_concurrency());
    return CPU_COUNT(&set);
}

// Streamed music for state.range(0) seconds with every other core of this process
// busy: refills that began after the play position had entered their half, and the
// least margin by which one began ahead of it.
void BM_MusicRefillsUnderLoad(benchmark::State& state) {
    UseDiskDevice("/dev/null");
    const std::string path = WriteTempFile("music30s.ogg", EncodeOgg(2, 44100, Tone(2, 44100, 30 * 44100, 392, 9000)));
    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (int i = 1; i < CoresOfThisProcess(); ++i)
        load.emplace_back([&] {
            volatile double x = 1;
            while (busy) x = x * 1.0000001 + 1e-9;
        });
    StreamWatch watch;
    for (auto _ : state) {
        SoundSample music;
        music.OpenMusic(path.c_str());
        music.PlayMusic(true);
        music.SetVolume(60);
        ResetStreamWatch();
        std::this_thread::sleep_for(std::chrono::seconds(state.range(0)));
        watch = ReadStreamWatch();
    }
    busy = false;
    for (std::thread& t : load) t.join();
    state.counters["busy_threads"] = double(load.size());
    state.counters["refills"] = double(watch.refillsDone);
    state.counters["late_refills"] = double(watch.lateRefills);
    state.counters["worst_margin_ms"] = watch.leastLeadBytes / (44100.0 * 4) * 1e3;
}
BENCHMARK(BM_MusicRefillsUnderLoad)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
