// The music's worker on one thread, as the browser runs it: no thread, each refill done within the pull that announced it, a whole half ahead of the play position.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "tests/sound/device_watch.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

constexpr int HalfFrames = 4096;
constexpr int HalfBytes = HalfFrames * 4;

std::unique_ptr<SoundSample> StartTone(const char* name, double frequency) {
    return StartMusic(WriteTempFile(name, EncodeOgg(2, 44100, Tone(2, 44100, 5 * HalfFrames + 700, frequency, 9000))));
}

}  // namespace

// The browser's sound output asks for 512 frames at a time; the table's steps cover a
// shorter one, its own, one that does not divide a half, and one of half a half.
TEST(SharedWorker, EveryRefillIsDoneWithinItsPullAndAWholeHalfAhead) {
    const int threads = ThreadCount();
    const struct {
        int step;
    } cases[] = {{128}, {512}, {1000}, {HalfFrames / 2}};
    for (const auto& c : cases) {
        auto music = StartTone("shared-steps.ogg", 330);
        EXPECT_EQ(ThreadCount(), threads) << "step " << c.step << ": the worker started a thread";
        uint64_t announced = 0;
        for (int pulled = 0; pulled < 40 * HalfFrames; pulled += c.step) {
            Pull(c.step);
            const StreamWatch watch = ReadStreamWatch();
            ASSERT_EQ(watch.refillsDone, watch.eventsSet)
                << "step " << c.step << ", after " << pulled + c.step << " frames: refills done vs halves announced";
            announced = watch.eventsSet;
        }
        const StreamWatch watch = ReadStreamWatch();
        EXPECT_GE(announced, 40u) << "step " << c.step << ": halves announced over 40 halves of play";
        EXPECT_EQ(watch.lateRefills, 0u) << "step " << c.step;
        // The half entered has at most one pull's frames played when the other is refilled.
        EXPECT_GE(watch.leastLeadBytes, uint32_t(HalfBytes - 4 * c.step)) << "step " << c.step << ": least lead in bytes";
    }
}

TEST(SharedWorker, AStoppedStreamGetsNoFurtherPassAndTheNextOnePlays) {
    auto first = StartTone("shared-first.ogg", 440);
    EXPECT_FALSE(AllSilent(PullStream(3 * HalfFrames)));
    first.reset();
    EXPECT_TRUE(AllSilent(Pull(3 * HalfFrames))) << "a destroyed stream is silent and refills nothing";
    const StreamWatch afterStop = ReadStreamWatch();

    auto second = StartTone("shared-second.ogg", 660);
    const Pcm out = PullStream(4 * HalfFrames);
    EXPECT_TRUE(AllSilent(Pcm(out.begin(), out.begin() + 2 * HalfFrames - 2)))
        << "the new stream starts with its silent half";
    EXPECT_FALSE(AllSilent(Pcm(out.begin() + 2 * HalfFrames, out.end()))) << "then its music";
    EXPECT_EQ(afterStop.refillsDone, afterStop.eventsSet);
}
