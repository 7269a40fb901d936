// The frame cap and the millisecond clock, under the test host's manual clock.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/timing/timing.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::SetClockStep(1000);
    }
    void TearDown() override { TestHost::SetClockStep(1000); }

    // The clock right after a frame; with a 1 ms step this is the frame's end plus one.
    static uint32_t FrameEnd() {
        PresentFrame(true);
        return GetMilliseconds() - 1;
    }
};

TEST_F(TimingTest, EveryReadOfTheManualClockAdvancesItByTheStep) {
    TestHost::SetClock(5000);
    EXPECT_EQ(GetMilliseconds(), 5000u);
    EXPECT_EQ(GetMilliseconds(), 5001u);
    TestHost::SetClockStep(250);
    TestHost::SetClock(7000);
    uint32_t reads[5];
    for (uint32_t& read : reads) read = GetMilliseconds();
    EXPECT_EQ(reads[0], 7000u);
    EXPECT_EQ(reads[3], 7000u);
    EXPECT_EQ(reads[4], 7001u);
}

TEST_F(TimingTest, MillisecondsWrapFromTheLargestValueToZero) {
    TestHost::SetClock(4294967295u);
    EXPECT_EQ(GetMilliseconds(), 4294967295u);
    EXPECT_EQ(GetMilliseconds(), 0u);
}

// The cap holds whatever the clock reads, also across the 32-bit wrap.
TEST_F(TimingTest, FramesEndAtLeastFourteenMillisecondsApart) {
    for (uint32_t start : {100000u, 4294967295u - 20u, 4294967295u - 7u}) {
        TestHost::SetClock(start);
        uint32_t previous = FrameEnd();
        for (int frame = 0; frame < 5; ++frame) {
            uint32_t end = FrameEnd();
            uint32_t interval = end - previous;
            EXPECT_GE(interval, FrameInterval) << "start " << start << " frame " << frame;
            EXPECT_LE(interval, FrameInterval + 2) << "start " << start << " frame " << frame;
            previous = end;
        }
    }
}

TEST_F(TimingTest, ALongFrameIsNotDelayedFurther) {
    TestHost::SetClock(200000);
    uint32_t end = FrameEnd();
    TestHost::SetClock(end + 40);
    uint32_t next = FrameEnd();
    EXPECT_LE(next - (end + 40), 2u) << "a frame that already took 40 ms waited for the cap";
}

// The first turn never waits when the clock reads more than 14 ms past the last end.
TEST_F(TimingTest, FrameJustPastTheCapDoesNotWait) {
    TestHost::SetClock(300000);
    uint32_t end = FrameEnd();
    TestHost::SetClock(end + FrameInterval + 1);
    uint32_t next = FrameEnd();
    EXPECT_EQ(next, end + FrameInterval + 2) << "only the two reads of PresentFrame itself";
}

}  // namespace
