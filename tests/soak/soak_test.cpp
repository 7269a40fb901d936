// The soak: a random player across every screen for minutes on end; the run must survive, switch screens a thousand times and keep its heap flat.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "games/menu/main_menu.h"
#include "platform/test/test_host.h"
#include "tests/faults/screen_tour.h"
#include "tests/support/host_fixture.h"
#include "tests/support/process_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

long EnvironmentNumber(const char* name, long fallback) {
    const char* given = std::getenv(name);
    return given != nullptr ? std::strtol(given, nullptr, 10) : fallback;
}

struct Footprint {
    long long resident;
    long long heap;
};

// The least memory the menu needs over 600 quiet turns. Under Mesa's software
// rasteriser the heap grows by about a quarter of a megabyte a turn and falls back in
// bursts every few hundred turns, so a single reading tells more about the driver's
// cycle than about the program.
Footprint QuietFootprint() {
    if (CurrentFrameRoutine != MainMenuFrame) LeaveToMenu();
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(637, 3);
    Footprint least{LLONG_MAX, LLONG_MAX};
    for (int turn = 0; turn < 600; ++turn) {
        TurnWithSound();
        if (turn % 10 == 0) {
            TrimHeap();
            least.resident = std::min(least.resident, ResidentBytes());
            least.heap = std::min(least.heap, HeapInUse());
        }
    }
    return least;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Megabytes(long long bytes) { return bytes / 1048576.0; }

// How much the least footprint of the later half of the readings lies above that of
// the earlier half.
Footprint FloorGrowth(const std::vector<Footprint>& readings) {
    const size_t half = (readings.size() + 1) / 2;
    Footprint earlier{LLONG_MAX, LLONG_MAX}, later{LLONG_MAX, LLONG_MAX};
    for (size_t i = 0; i < readings.size(); ++i) {
        Footprint& floor = i < half ? earlier : later;
        floor.resident = std::min(floor.resident, readings[i].resident);
        floor.heap = std::min(floor.heap, readings[i].heap);
    }
    return {later.resident - earlier.resident, later.heap - earlier.heap};
}

// Under Wine each turn is presented in a real window of the test display, at about 70
// turns a second, so that the same two minutes hold half the switches. Its working set
// there also holds Wine's own memory and the X client's, whose floor moves by steps of
// about 4 MB between readings either way (-1.0 MB in one run, +3.9 MB in the next,
// the heap flat to 0.1 MB in both): the heap answers for the footprint there, and the
// working set is printed.
#ifdef _WIN32
constexpr long DefaultSwitches = 500;
constexpr bool ResidentIsChecked = false;
#else
constexpr long DefaultSwitches = 1000;
constexpr bool ResidentIsChecked = true;
#endif

// KIPOLO_SOAK_SECONDS (120) and KIPOLO_SOAK_SWITCHES (1000, 500 on Windows) set the
// length: the run goes on until both are reached. From the end of the first minute
// on, the footprint is read every 15 s until the length is reached, and at the end;
// neither the resident memory's floor nor the heap's may rise by 1 MB.
TEST(Soak, RandomPlayAcrossAllScreensStaysUpAndFlat) {
    const double seconds = static_cast<double>(EnvironmentNumber("KIPOLO_SOAK_SECONDS", 120));
    const long wantedSwitches = EnvironmentNumber("KIPOLO_SOAK_SWITCHES", DefaultSwitches);
    constexpr double SettleSeconds = 60;
    constexpr double ReadingEvery = 15;
    // The footprint holds where Mesa's software rasteriser draws on the calling thread
    // (LP_NUM_THREADS=0, which CTest sets for the plain build). Its own rasteriser
    // threads, when they fall behind on a loaded machine, keep 64 KiB scene blocks in
    // a pool that grows in steps of 40 to 300 MB and then stays. Under
    // AddressSanitizer freed blocks also wait in its quarantine, so that run answers
    // for crashes, sanitizer reports and leaks, the plain build for the footprint.
    constexpr long long AllowedGrowth = 1 << 20;
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool FootprintIsChecked = false;
#elif defined(__has_feature)
    constexpr bool FootprintIsChecked = !__has_feature(address_sanitizer);
#else
    constexpr bool FootprintIsChecked = true;
#endif

    StartTestWindow();
    LoadTestCursor();
    MusicEnabled = 1;
    RandomPlayer player(SeedFromEnvironment("KIPOLO_SOAK_SEED"));
    InitMainMenu();

    const Clock::time_point start = Clock::now();
    long switches = 0, turns = 0;
    double nextReading = SettleSeconds;
    std::vector<Footprint> readings;
    std::map<std::string, long> visits;
    FrameRoutine previous = CurrentFrameRoutine;
    // A run that cannot reach its switches within three times its length has stalled.
    while (SecondsSince(start) < seconds || switches < wantedSwitches) {
        ASSERT_LT(SecondsSince(start), 3 * seconds + 60)
            << "only " << switches << " screen switches in " << turns << " turns";
        player.Step(true);
        TurnWithSound();
        ++turns;
        ASSERT_NE(CurrentFrameRoutine, nullptr) << "no screen runs after turn " << turns;
        if (CurrentFrameRoutine != previous) {
            ++switches;
            ++visits[CurrentScreenName()];
            previous = CurrentFrameRoutine;
        }
        // A run that outlasts its length waiting for its switches reads only at the end:
        // on a slow machine each reading's quiet turns would otherwise hold the
        // switches back further.
        if (SecondsSince(start) >= nextReading && nextReading <= seconds) {
            readings.push_back(QuietFootprint());
            nextReading += ReadingEvery;
        }
    }
    readings.push_back(QuietFootprint());
    ReleaseAllScreens();
    ReleaseMouseCursor();

    std::printf("%ld turns, %ld screen switches in %.0f s\n", turns, switches, SecondsSince(start));
    for (const auto& [screen, count] : visits) std::printf("  %-10s %ld visits\n", screen.c_str(), count);
    std::printf("least resident and heap over 600 quiet menu turns, from the first minute on:\n");
    for (const Footprint& f : readings)
        std::printf("  resident %.1f MB, heap %.1f MB\n", Megabytes(f.resident), Megabytes(f.heap));
    const Footprint growth = FloorGrowth(readings);
    std::printf("floor growth: resident %+.1f MB, heap %+.1f MB\n", Megabytes(growth.resident),
                Megabytes(growth.heap));
    EXPECT_EQ(visits.size(), 8u) << "not every screen was visited";
    ASSERT_GE(readings.size(), 2u);
    if (FootprintIsChecked) {
        const char* rasteriserThreads = std::getenv("LP_NUM_THREADS");
        const std::string drawing = std::string("LP_NUM_THREADS=") +
                                    (rasteriserThreads != nullptr ? rasteriserThreads : "(unset)");
        if (ResidentIsChecked) {
            EXPECT_LT(growth.resident, AllowedGrowth)
                << "the resident memory's floor rose by " << growth.resident / 1024
                << " KiB after the first minute, " << switches << " screen switches (" << drawing << ")";
        }
        EXPECT_LT(growth.heap, AllowedGrowth)
            << "the heap's floor rose by " << growth.heap / 1024 << " KiB after the first minute, "
            << switches << " screen switches (" << drawing << ")";
    }
}

}  // namespace
