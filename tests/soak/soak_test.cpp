// The soak: a random player across every screen for minutes on end; the run must survive, switch screens a thousand times and keep its memory flat.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "app/app.h"
#include "games/menu/main_menu.h"
#include "platform/test_host.h"
#include "tests/faults/screen_tour.h"
#include "tests/support/host_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

long EnvironmentNumber(const char* name, long fallback) {
    const char* given = std::getenv(name);
    return given != nullptr ? std::strtol(given, nullptr, 10) : fallback;
}

// Resident memory of this process, in bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

#ifdef __SANITIZE_ADDRESS__
extern "C" void __sanitizer_purge_allocator();
#endif

// Resident memory in one fixed state, so that two readings compare: the menu after
// 200 quiet turns (the driver has let go of what it held for earlier frames), the
// allocators' free pages given back.
long QuietResidentBytes() {
    if (CurrentFrameRoutine != MainMenuFrame) LeaveToMenu();
    TestHost::ReleaseAllKeys();
    TestHost::SetMouseButton(false);
    TestHost::SetMouse(637, 3);
    for (int turn = 0; turn < 200; ++turn) TurnWithSound();
    malloc_trim(0);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_purge_allocator();
#endif
    return ResidentBytes();
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// KIPOLO_SOAK_SECONDS (120) and KIPOLO_SOAK_SWITCHES (1000) set the length: the run
// goes on until both are reached. The memory is measured from the end of the first
// minute to the end of the run.
TEST(Soak, RandomPlayAcrossAllScreensStaysUpAndFlat) {
    const double seconds = static_cast<double>(EnvironmentNumber("KIPOLO_SOAK_SECONDS", 120));
    const long wantedSwitches = EnvironmentNumber("KIPOLO_SOAK_SWITCHES", 1000);
    constexpr double SettleSeconds = 60;
    constexpr long AllowedGrowth = 1 << 20;

    StartTestWindow();
    LoadTestCursor();
    MusicEnabled = 1;
    RandomPlayer player(SeedFromEnvironment("KIPOLO_SOAK_SEED"));
    InitMainMenu();

    const Clock::time_point start = Clock::now();
    long switches = 0, turns = 0, settledResident = 0;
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
        if (settledResident == 0 && SecondsSince(start) >= SettleSeconds)
            settledResident = QuietResidentBytes();
        if (std::getenv("KIPOLO_SOAK_TRACE") && turns % 3000 == 0)
            std::printf("t=%.0f quiet=%.1f\n", SecondsSince(start), QuietResidentBytes() / 1048576.0);
    }
    const long finalResident = QuietResidentBytes();
    ReleaseAllScreens();
    ReleaseMouseCursor();

    std::printf("%ld turns, %ld screen switches in %.0f s; resident %.1f MB after the first "
                "minute, %.1f MB at the end\n",
                turns, switches, SecondsSince(start), settledResident / 1048576.0,
                finalResident / 1048576.0);
    for (const auto& [screen, count] : visits) std::printf("  %-10s %ld visits\n", screen.c_str(), count);
    EXPECT_EQ(visits.size(), 8u) << "not every screen was visited";
    if (settledResident > 0) {
        EXPECT_LT(finalResident - settledResident, AllowedGrowth)
            << "resident memory grew by " << (finalResident - settledResident) / 1024
            << " KiB after the first minute";
    }
}

}  // namespace
