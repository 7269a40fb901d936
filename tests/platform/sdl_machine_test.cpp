// The user's machine as the program links it: SDL's clock, and its sound device on SDL's disk driver, paced like hardware.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL_stdinc.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "tests/support/scratch_folder.h"

namespace {

// Opens SDL's disk audio driver with a counting callback and watches the count to tell when the
// device calls and when it stays out, then times one sleep with both clocks. The callback runs on
// SDL's audio thread, so it shares only atomics with the test. The count is never reset: after the
// first wait, the checks compare it with a value read on the spot.
std::atomic<int> Calls{0};
std::atomic<bool> SawOtherShape{false};

// A frame is two samples, left and right, hence 2 * frames values to silence. Calls goes up last,
// once the buffer is filled.
void Count(int16_t* out, int frames) {
    if (frames <= 0) SawOtherShape = true;
    for (int i = 0; i < 2 * frames; ++i) out[i] = 0;
    ++Calls;
}

// Polls every 2 ms and gives up after 5 s, so a silent device fails the test instead of hanging
// it.
bool WaitForCalls(int atLeast) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Calls < atLeast && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Calls >= atLeast;
}

TEST(SdlMachineTest, SoundDeviceCallsBackUntilClosedAndNotUnderItsLock) {
    ScratchFolder scratch;
    const std::string file = scratch.Path("device.raw");
    // Both variables must be set before the device is opened, as SDL reads them then.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_TRUE(Platform::OpenAudioDevice(Count)) << "SDL's disk driver did not open";
    ASSERT_TRUE(WaitForCalls(3)) << "expected the device to call back, it called " << Calls << " times in 5 s";

    Platform::LockAudioDevice();
    // Read after the lock is taken, so a callback that ran just before it is already counted.
    const int underLock = Calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Calls, underLock) << "the callback ran while the device lock was held";
    Platform::UnlockAudioDevice();
    EXPECT_TRUE(WaitForCalls(underLock + 2)) << "the callback did not come back after the lock";

    Platform::CloseAudioDevice();
    const int atClose = Calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(Calls, atClose) << "the callback ran after CloseAudioDevice returned";
    EXPECT_FALSE(SawOtherShape);
}

// The sleep may overrun on a busy machine, so only a lower bound is set, 5 ms under the 200 slept;
// the upper check is that both clocks saw the same span.
TEST(SdlMachineTest, ClocksAgree) {
    const uint64_t frequency = Platform::PerformanceFrequency();
    ASSERT_GT(frequency, 0u);
    const uint64_t counterBefore = Platform::PerformanceCounter();
    const uint32_t ticksBefore = Platform::TickMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double counterMs = double(Platform::PerformanceCounter() - counterBefore) * 1000.0 / double(frequency);
    const uint32_t tickMs = Platform::TickMilliseconds() - ticksBefore;
    EXPECT_GE(counterMs, 195.0);
    EXPECT_NEAR(counterMs, double(tickMs), 20.0) << "the counter saw " << counterMs << " ms, the ticks " << tickMs;
}

}  // namespace
