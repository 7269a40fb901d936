// The test machine's promises that every other test stands on: a clock that steps at each read, a sound device pulled by hand.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/test/test_host.h"

namespace {

// Drives the test machine's clock and sound device through TestHost and reads the effect back
// through Platform. The clock moves only by being read, so results are exact counts. The sound
// test runs in order on one running total of callback frames: nothing while closed, 64, 96 after
// the locked pull, and still 96 once closed.
TEST(TestMachineTest, EveryClockReadAdvancesByTheStep) {
    const struct {
        uint32_t stepMicroseconds;
        uint64_t countsAfterTenReads;
    } cases[] = {{1000, 10000}, {1, 10}, {16667, 166670}};
    // A million counts a second makes one count a microsecond, the unit of the step.
    EXPECT_EQ(Platform::PerformanceFrequency(), 1000000u);
    for (const auto& c : cases) {
        TestHost::SetClockStep(c.stepMicroseconds);
        TestHost::SetClock(500);
        const uint64_t first = Platform::PerformanceCounter();
        for (int i = 0; i < 9; ++i) Platform::PerformanceCounter();
        // Nine reads in the loop and this one make ten steps after the first, so a step of 16667
        // gives 166670.
        EXPECT_EQ(Platform::PerformanceCounter() - first, c.countsAfterTenReads) << "step " << c.stepMicroseconds;
    }
    TestHost::SetClockStep(1000);
    TestHost::SetClock(70000);
    // SetClock takes milliseconds, and a read returns the time before stepping; the step of 1000
    // microseconds then shows as 70001.
    EXPECT_EQ(Platform::TickMilliseconds(), 70000u);
    EXPECT_EQ(Platform::TickMilliseconds(), 70001u);
}

// Atomic because the pull from the second thread adds to it while the test reads it.
std::atomic<int> CallbackFrames{0};

void CountAndFill(int16_t* out, int frames) {
    CallbackFrames += frames;
    for (int i = 0; i < 2 * frames; ++i) out[i] = int16_t(i + 1);
}

TEST(TestMachineTest, PulledDeviceRunsTheCallbackOnlyWhileOpen) {
    // Filled with -1 so that the zeros afterwards prove the pull wrote silence.
    std::vector<int16_t> out(2 * 64, -1);
    TestHost::PullAudio(out.data(), 64);
    EXPECT_EQ(out, std::vector<int16_t>(2 * 64, 0)) << "silence with no device open";

    ASSERT_TRUE(Platform::OpenAudioDevice(CountAndFill));
    TestHost::PullAudio(out.data(), 64);
    EXPECT_EQ(CallbackFrames, 64);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[127], 128);

    // The lock keeps the callback out: a pull from another thread waits for it.
    Platform::LockAudioDevice();
    // The thread writes into out, so the test leaves out alone until the join.
    std::thread puller([&] { TestHost::PullAudio(out.data(), 32); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(CallbackFrames, 64) << "the callback ran while the device lock was held";
    Platform::UnlockAudioDevice();
    puller.join();
    EXPECT_EQ(CallbackFrames, 96);

    Platform::CloseAudioDevice();
    TestHost::PullAudio(out.data(), 64);
    EXPECT_EQ(CallbackFrames, 96) << "the callback ran after the device was closed";

    TestHost::SetAudioAvailable(false);
    EXPECT_FALSE(Platform::OpenAudioDevice(CountAndFill));
    // The setting lives in the host, not in this test, so it is put back for whatever runs next.
    TestHost::SetAudioAvailable(true);
}

}  // namespace
