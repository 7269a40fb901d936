// The device's buffers and the mixer: formats, rate conversion, the sum and its one clip, notifications, locks.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "tests/sound/device_watch.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

// Builds small buffers with known samples, plays them and compares what Pull takes from the
// device, as interleaved left and right values, with figures worked out by hand. Make fills a
// buffer and keeps it for TearDown, so a test stops its buffers but does not release them.
// Whatever still plays is summed into the next Pull, which is why loops over cases stop each
// buffer before going on.
WaveFormat Pcm16(int channels, int rate) {
    return WaveFormat{1, uint16_t(channels), uint32_t(rate), uint32_t(rate * channels * 2),
                      uint16_t(channels * 2), 16, 0};
}

// Buffers need the device, which lives while a SoundSample does.
class Mixer : public testing::Test {
protected:
    // Being a member, it is destroyed only after TearDown has run, so the buffers are released
    // while the device still exists.
    SoundSample deviceUser;

    void TearDown() override {
        for (SoundBuffer* buffer : made) buffer->Release();
    }

    // A buffer at full volume holding the given 16-bit samples.
    SoundBuffer* Make(const WaveFormat& format, const Pcm& samples, bool withNotify = false) {
        // The size is in bytes, two for each sample.
        SoundBuffer* buffer = CreateSoundBuffer(&format, int(samples.size() * 2), withNotify);
        if (buffer == nullptr) {
            ADD_FAILURE() << "the device refused a buffer";
            return nullptr;
        }
        // Recorded before it is filled, so it is released however the test ends.
        made.push_back(buffer);
        uint32_t bytes = 0;
        uint8_t* data = buffer->LockAll(&bytes);
        std::memcpy(data, samples.data(), bytes);
        buffer->Unlock();
        // 0 is full volume, so samples come out unscaled and tests can compare them directly.
        buffer->SetVolume(0);
        return buffer;
    }

    std::vector<SoundBuffer*> made;
};

// The values must fit 16 bits: 3000 frames at step 10 end at 29990.
Pcm Ramp(int frames, int step) {
    Pcm ramp(frames);
    for (int i = 0; i < frames; ++i) ramp[i] = int16_t(i * step);
    return ramp;
}

}  // namespace

// Rows sit on both sides of the rate limits, 4000 and 192000 Hz. The block align row gives 2 bytes
// where 16-bit stereo needs 4. These buffers bypass Make, so the loop releases them itself.
TEST_F(Mixer, TakesOnlyPcmItCanPlay) {
    struct Case {
        const char* what;
        WaveFormat format;
        int bytes;
        bool accepted;
    } cases[] = {
        {"16-bit stereo 44100", Pcm16(2, 44100), 4096, true},
        {"16-bit mono 4000", Pcm16(1, 4000), 4096, true},
        {"16-bit mono 192000", Pcm16(1, 192000), 4096, true},
        {"8-bit stereo 11025", {1, 2, 11025, 22050, 2, 8, 0}, 4096, true},
        {"smallest buffer", Pcm16(2, 44100), 4, true},
        {"3999 Hz", Pcm16(1, 3999), 4096, false},
        {"192001 Hz", Pcm16(1, 192001), 4096, false},
        {"float tag", {3, 1, 44100, 176400, 4, 32, 0}, 4096, false},
        {"extensible tag", {0xFFFE, 2, 44100, 176400, 4, 16, 22}, 4096, false},
        {"24-bit", {1, 1, 44100, 132300, 3, 24, 0}, 4096, false},
        {"no channels", {1, 0, 44100, 0, 0, 16, 0}, 4096, false},
        {"six channels", Pcm16(6, 44100), 4096, false},
        {"block align off", {1, 2, 44100, 88200, 2, 16, 0}, 4096, false},
        {"three bytes", Pcm16(1, 44100), 3, false},
        {"over 256 MiB", Pcm16(2, 44100), 0x10000000, false},
    };
    for (const Case& c : cases) {
        SoundBuffer* buffer = CreateSoundBuffer(&c.format, c.bytes, false);
        EXPECT_EQ(buffer != nullptr, c.accepted) << c.what;
        if (buffer != nullptr) buffer->Release();
    }
    EXPECT_EQ(CreateSoundBuffer(nullptr, 4096, false), nullptr);
}

// Linear interpolation reproduces a straight ramp, so the expected value is just the slope times
// the source position: at 22050 Hz, device frame 370 is source frame 185 and reads 1850. Even at
// 48000 Hz, 1000 device frames use about 1088 of the 3000 source frames, so the one-shot never
// runs out.
TEST_F(Mixer, ConvertsRatesByLinearInterpolation) {
    struct Case {
        int rate;
        double sourceFramesPerDeviceFrame;
    } cases[] = {{22050, 0.5}, {11025, 0.25}, {48000, 48000.0 / 44100}, {32000, 32000.0 / 44100}};
    for (const Case& c : cases) {
        SoundBuffer* buffer = Make(Pcm16(1, c.rate), Ramp(3000, 10));
        buffer->Play(false);
        const Pcm out = Pull(1000);
        buffer->Stop();
        for (int j = 0; j < 1000; j += 37)
            EXPECT_NEAR(out[2 * j], 10 * j * c.sourceFramesPerDeviceFrame, 1.0)
                << c.rate << " Hz, device frame " << j;
    }
}

// The three-voice case tells one final clip from a clip at each addition: 30000 + 30000 - 30000
// must give 30000, whereas clipping on the way would leave 32767 - 30000 = 2767.
TEST_F(Mixer, SumsInFloatAndClipsOnce) {
    struct Case {
        std::vector<int> voices;
        int expected;
    } cases[] = {
        {{30000, 30000}, 32767},
        {{-30000, -30000}, -32768},
        {{30000, -30000}, 0},
        {{30000, 30000, -30000}, 30000},
        {{20000, 10000, 2000}, 32000},
    };
    for (const Case& c : cases) {
        std::vector<SoundBuffer*> playing;
        for (int value : c.voices) {
            playing.push_back(Make(Pcm16(2, 44100), Pcm(64, int16_t(value))));
            playing.back()->Play(true);
        }
        // Eight frames are 16 values, so out[0] is the first left sample and out[15] the last
        // right one.
        const Pcm out = Pull(8);
        EXPECT_EQ(out[0], c.expected) << c.voices.size() << " voices";
        EXPECT_EQ(out[15], c.expected);
        for (SoundBuffer* buffer : playing) buffer->Stop();
    }
}

TEST_F(Mixer, StereoKeepsItsSidesAndStatusTellsPlayingAndLooping) {
    SoundBuffer* buffer = Make(Pcm16(2, 44100), Pcm{1000, -2000, 3000, -4000});
    EXPECT_EQ(buffer->GetStatus(), 0u);
    buffer->Play(true);
    EXPECT_EQ(buffer->GetStatus(), BufferPlaying | BufferLooping);
    // The buffer holds two frames, so the third one pulled is the first again and the play
    // position is left at frame 1.
    const Pcm out = Pull(3);
    EXPECT_EQ(out, (Pcm{1000, -2000, 3000, -4000, 1000, -2000}));
    // Play on a playing buffer drops the looping but keeps the position: one more frame is the
    // last, and the buffer stops. A restart from 0 would still be playing after that pull.
    buffer->Play(false);
    EXPECT_EQ(buffer->GetStatus(), BufferPlaying);
    Pull(1);
    EXPECT_EQ(buffer->GetStatus(), 0u) << "a one-shot stops after its last frame";
}

// Offset 100 is frame 50, which a 22050 Hz buffer reaches after 100 device frames. At 192000 Hz,
// offset 102 is frame 51: 11 steps reach 47.9 and 12 reach 52.2, so it must fire on the twelfth.
TEST_F(Mixer, NotificationsFireWhenThePositionReachesOrPassesThem) {
    struct Case {
        int rate;
        uint32_t offset;   // bytes, mono 16-bit
        int reachedAfter;  // device frames after which the play position is on it or past it
    } cases[] = {
        {44100, 100, 50},
        {22050, 100, 100},
        {192000, 102, 12},  // 4.35 frames a step: frame 51 is passed, never played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, offset " + std::to_string(c.offset));
        SoundBuffer* buffer = Make(Pcm16(1, c.rate), Pcm(200, 100), true);
        AutoResetEvent atStart, atOffset;
        const NotifyPosition positions[2] = {{0, &atStart}, {c.offset, &atOffset}};
        ASSERT_TRUE(buffer->QueryNotify()->SetNotificationPositions(2, positions));
        buffer->Play(true);
        EXPECT_FALSE(buffer->QueryNotify()->SetNotificationPositions(2, positions)) << "refused while playing";
        Pull(1);
        EXPECT_TRUE(atStart.Wait(0)) << "playing from offset 0 reaches it";
        // With the frame already pulled this makes reachedAfter - 1, one short of the offset.
        Pull(c.reachedAfter - 2);
        EXPECT_FALSE(atOffset.Wait(0));
        Pull(1);
        EXPECT_TRUE(atOffset.Wait(0));
        // The first Wait reset the event, so this shows that offset 0 has not fired a second time.
        EXPECT_FALSE(atStart.Wait(0));
        // Device frames for one whole pass of the 200 source frames, rounded up: 200, 400 and 46
        // for the three rates.
        const int roundTrip = int(std::ceil(200 * 44100.0 / c.rate));
        Pull(roundTrip);
        EXPECT_TRUE(atStart.Wait(0)) << "the wrap reaches offset 0 again";
        EXPECT_TRUE(atOffset.Wait(0));
        // The events die at the end of this pass while the buffer lives until TearDown, so it must
        // not go on playing towards them.
        buffer->Stop();
        buffer->QueryNotify()->Release();
        Pull(roundTrip);
    }
    SoundBuffer* plain = Make(Pcm16(1, 44100), Pcm(200, 1));
    EXPECT_EQ(plain->QueryNotify(), nullptr);
    SoundBuffer* streaming = Make(Pcm16(1, 44100), Pcm(200, 1), true);
    AutoResetEvent event;
    // 200 mono frames are 400 bytes, so the last valid offset is below 400.
    const NotifyPosition outside = {400, &event};
    EXPECT_FALSE(streaming->QueryNotify()->SetNotificationPositions(1, &outside));
}

TEST_F(Mixer, ALockedRangePlaysSilenceAndRefillsAreWatched) {
    SoundBuffer* buffer = Make(Pcm16(1, 44100), Pcm(400, 5000), true);
    // Reset after Make, so that nothing from filling the buffer stays in the counts.
    ResetStreamWatch();
    buffer->Play(true);
    Pull(100);
    // The play position is at frame 100, byte 200.
    uint8_t* ahead = buffer->Lock(400, 200);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(buffer->Lock(0, 2), nullptr) << "one lock at a time";
    // Starts at frame 100, so output frame 99 is source frame 199, the last before the lock, and
    // output frames 100 to 199 are the locked 200 to 299.
    const Pcm out = Pull(200);
    EXPECT_EQ(out[2 * 99], 5000);
    EXPECT_EQ(out[2 * 100], 0) << "frame 200 is locked";
    EXPECT_EQ(out[2 * 199], 0);
    buffer->Unlock();
    // The buffer is 800 bytes; a range that runs past its end is refused, not wrapped.
    EXPECT_EQ(buffer->Lock(600, 400), nullptr) << "outside the buffer";
    // Frame 300 now; a lock over it began too late.
    ASSERT_NE(buffer->Lock(500, 300), nullptr);
    buffer->Unlock();
    const StreamWatch watch = ReadStreamWatch();
    // Only the two granted locks count, not the refused ones. The first began at byte 400 with the
    // play position at 200, a lead of 200; the second covered the position, byte 600, so it counts
    // as late and leaves the least lead alone.
    EXPECT_EQ(watch.refillsDone, 2u);
    EXPECT_EQ(watch.lateRefills, 1u);
    EXPECT_EQ(watch.leastLeadBytes, 200u);
}
