// Sample mode: instances and their round-robin, playing, stopping, the end of a one-shot, the device's life, OGG effects.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "platform/test/test_host.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/process_memory.h"

using namespace SoundFixtures;

namespace {

// Checks effects loaded whole into a SoundSample by pulling frames from the test device and
// reading positions and voice counts out of the sample values. Constant waves tell how many
// instances play, and the ramp wave tells where each one stands. Pulling is what moves playback
// on, so Play calls with no Pull between them start at the same frame. Pulled blocks are
// interleaved stereo: frame f has its left sample at index 2 * f. Tests that switch the audio
// device off have to switch it on again, since the setting is shared.
const double kLoudest = Gain(200);

std::string Wave(const std::string& name, int channels, int rate, const Pcm& pcm) {
    return WriteTempFile(name, WaveImage16(channels, rate, pcm));
}

// Sample k holds 10 k: the sum of several playing instances tells where each one is.
std::string RampWave() {
    // The last value is 19990, which leaves 16-bit room for a few small positions to be added on
    // top.
    Pcm ramp(2000);
    for (int k = 0; k < 2000; ++k) ramp[k] = int16_t(10 * k);
    // Static, so the file is written on the first call and later calls return the same path.
    static const std::string path = Wave("ramp.wav", 1, 44100, ramp);
    return path;
}

// A peak never falls, so the difference of two readings also shows memory that was freed again in
// between.
long PeakResidentKilobytes() { return static_cast<long>(PeakResidentBytes() / 1024); }

}  // namespace

TEST(SampleInstances, AreClampedToOneThroughNine) {
    // A constant 1000 makes each voice add about 794, whatever its position.
    const std::string path = Wave("dc.wav", 1, 44100, Pcm(100, 1000));
    struct Case {
        // The count as passed to LoadSample, including values outside 1 to 9.
        short asked;
        int loaded;
    } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {3, 3}, {9, 9}, {20, 9}};
    for (const Case& c : cases) {
        SoundSample sound;
        ASSERT_TRUE(sound.LoadSample(path.c_str(), 100, true, c.asked));
        // Twelve plays without mixing in between start every instance at its first
        // frame; the voices playing add up.
        for (int i = 0; i < 12; ++i) sound.Play();
        EXPECT_NEAR(Pull(1)[0], c.loaded * 1000 * kLoudest, 1.0)
            << c.asked << " instances asked: expected " << c.loaded << " voices";
    }
}

TEST(SampleInstances, PlayTakesTheNextInstanceRoundRobin) {
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(RampWave().c_str(), 100, false, 3));
    // After each Play the next frame sums the positions of the playing instances;
    // each Play restarts the instance played longest ago.
    struct Step {
        int pullAfter;
        int positionSum;
    } steps[] = {
        {100, 0},      // first instance at 0
        {10, 100},     // 100 + 0
        {1, 120},      // 110 + 10 + 0
        {1, 11 + 1},   // the first instance again: 0 + 11 + 1
        {1, 1 + 2},    // the second: 1 + 0 + 2
        {1, 2 + 1},    // the third: 2 + 1 + 0
    };
    int n = 0;
    for (const Step& step : steps) {
        sound.Play();
        const Pcm out = Pull(step.pullAfter);
        // One position is worth 10 * 0.794, about 7.9, so the tolerance of 1.0 tells neighbouring
        // positions apart. The third step expects 1200 * 0.794, about 953.
        EXPECT_NEAR(out[0], 10 * step.positionSum * kLoudest, 1.0) << "after play " << ++n;
    }
}

TEST(SamplePlay, RestartsAPlayingSoundFromItsStart) {
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(RampWave().c_str(), 100, false, 1));
    sound.Play();
    // Moves the only instance to frame 500; without a restart the next sample would be near 3972
    // and not 0.
    Pull(500);
    sound.Play();
    const Pcm out = Pull(3);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[2], 10 * kLoudest, 1.0);
    EXPECT_NEAR(out[4], 20 * kLoudest, 1.0);
}

TEST(SamplePlay, LoopingPlaysUntilStop) {
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(RampWave().c_str(), 100, true, 1));
    sound.Play();
    const Pcm out = Pull(10000);
    // 10000 frames are five rounds of the 2000-frame ramp.
    EXPECT_NEAR(out[2 * 1999], 19990 * kLoudest, 1.0);
    // The ramp's zero follows its last value directly, so the loop has no gap.
    EXPECT_EQ(out[2 * 2000], 0);
    EXPECT_NEAR(out[2 * 9999], 19990 * kLoudest, 1.0);
    EXPECT_TRUE(sound.IsPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    // Silence is checked besides IsPlaying, which could be false while the voice still sounds.
    EXPECT_TRUE(AllSilent(Pull(100)));
}

TEST(SampleIsPlaying, FalseOnANewObjectAndAfterStop) {
    SoundSample fresh;
    EXPECT_FALSE(fresh.IsPlaying());
    // Without a loaded sound these calls have to do nothing and must not make the object count as
    // playing.
    fresh.Play();
    fresh.Stop();
    fresh.SetVolume(50);
    EXPECT_FALSE(fresh.IsPlaying());

    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(RampWave().c_str(), 100, false, 2));
    EXPECT_FALSE(sound.IsPlaying());
    sound.Play();
    // The second Play starts the second instance, so a Stop that ended one of the two would leave
    // IsPlaying true.
    sound.Play();
    EXPECT_TRUE(sound.IsPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

// A one-shot plays until the mixer has handed out its last frame, and not one
// device frame longer, at every rate.
TEST(SampleIsPlaying, AOneShotEndsWithItsLastFrame) {
    constexpr int kFrames = 1000;
    // deviceFrames is 1000 * 44100 / rate: a file at 11025 Hz lasts 4000 device frames, one at
    // 88200 Hz lasts 500.
    struct Case {
        int rate;
        int deviceFrames;
    } cases[] = {{44100, kFrames}, {22050, 2 * kFrames}, {11025, 4 * kFrames}, {88200, kFrames / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz");
        const std::string path = Wave("oneshot" + std::to_string(c.rate) + ".wav", 1, c.rate, Pcm(kFrames, 8000));
        SoundSample sound;
        ASSERT_TRUE(sound.LoadSample(path.c_str(), 100, false, 1));
        sound.Play();
        // Stops one frame short of the end, so the next single-frame pull decides whether the
        // sound ends exactly on time.
        const Pcm most = Pull(c.deviceFrames - 1);
        EXPECT_TRUE(sound.IsPlaying()) << "still playing one frame before the end";
        // The wave is a constant 8000, so a zero here means the last frame was cut off.
        EXPECT_NE(Pull(1)[0], 0) << "the last frame";
        EXPECT_FALSE(sound.IsPlaying()) << "ended after " << c.deviceFrames << " device frames";
        EXPECT_TRUE(AllSilent(Pull(10)));
        // A separate pull, so that a voice starting again on a later pass is noticed.
        EXPECT_TRUE(AllSilent(Pull(1))) << "stays ended";
    }
}

TEST(SoundDevice, TheLastObjectReleasesItAndANewOneCreatesIt) {
    const std::string path = RampWave();
    {
        // Both objects leave at the closing brace, also the one that never loaded anything; the
        // device has to go with the last of them.
        SoundSample first;
        SoundSample second;
        EXPECT_TRUE(first.LoadSample(path.c_str(), 100, false, 1));
    }
    // No object is left, so the device is gone: with opening made to fail, a new
    // object finds none.
    TestHost::SetAudioAvailable(false);
    // Constructed while no device can be opened, and kept alive to show below that it is not bound
    // to that state.
    SoundSample orphan;
    EXPECT_FALSE(orphan.LoadSample(path.c_str(), 100, false, 1));
    TestHost::SetAudioAvailable(true);
    // A constructor that finds no device tries again; every object then shares it.
    SoundSample late;
    EXPECT_TRUE(late.LoadSample(path.c_str(), 100, false, 1));
    // orphan loads although its own constructor found no device, because the object created after
    // the switch has opened one. The order matters: late has to exist before this load.
    EXPECT_TRUE(orphan.LoadSample(path.c_str(), 100, false, 1));
    orphan.Play();
    EXPECT_TRUE(orphan.IsPlaying());
}

TEST(SoundDevice, WithoutADeviceEveryLoadFailsAndNothingElseActs) {
    const std::string ogg = WriteTempFile("quiet.ogg", EncodeOgg(1, 22050, Tone(1, 22050, 4000, 300, 9000)));
    // Switched off before the objects are created; the inner scope destroys them before it is
    // switched on again.
    TestHost::SetAudioAvailable(false);
    {
        SoundSample effect;
        // Tried with a WAVE and an OGG file, as the two are decoded differently but need the
        // device alike.
        EXPECT_FALSE(effect.LoadSample(RampWave().c_str(), 100, false, 3));
        EXPECT_FALSE(effect.LoadSample(ogg.c_str(), 100, false, 1));
        effect.SetVolume(60);
        effect.Play();
        EXPECT_FALSE(effect.IsPlaying());
        effect.Stop();
        SoundSample music;
        // Taken while the device is off and before OpenMusic, so a worker started by PlayMusic
        // would raise it.
        const int threads = ThreadCount();
        EXPECT_FALSE(music.OpenMusic(ogg.c_str()));
        music.PlayMusic(true);
        EXPECT_EQ(ThreadCountExpecting(threads), threads);
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_TRUE(TestHost::TakeMessages().empty()) << "no device is not a message";
        EXPECT_TRUE(AllSilent(Pull(256)));
    }
    // Later tests need the device.
    TestHost::SetAudioAvailable(true);
}

TEST(OggSample, DecodesTheWholeFileAndPlaysItExactly) {
    // Both files are at 44100 Hz, so one decoded frame is one device frame and no resampling blurs
    // the comparison.
    struct Case {
        int channels;
        int rate;
    } cases[] = {{2, 44100}, {1, 44100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels");
        const std::string path = WriteTempFile("effect" + std::to_string(c.channels) + ".ogg",
                                               EncodeOgg(c.channels, c.rate, Tone(c.channels, c.rate, 11025, 440, 20000)));
        const Pcm reference = DecodeOggFile(path);
        // Counted from the decoded reference, whose length sets both the pull and the expected
        // end.
        const int frames = int(reference.size()) / c.channels;
        SoundSample sound;
        ASSERT_TRUE(sound.LoadSample(path.c_str(), 100, false, 2));
        sound.Play();
        const Pcm out = Pull(frames);
        int mismatches = 0;
        for (int i = 0; i < frames; ++i)
            for (int side = 0; side < 2; ++side) {
                // A mono file has one sample for both sides: frame 10 reads index 10 twice, while
                // in stereo its right side is index 21.
                const double expected = reference[size_t(i) * c.channels + (c.channels == 2 ? side : 0)] * kLoudest;
                // Mismatches after the third are counted but not printed.
                if (std::abs(out[2 * i + side] - expected) > 1.0 && mismatches++ < 3)
                    ADD_FAILURE() << "frame " << i << ": expected " << expected << ", got " << out[2 * i + side];
            }
        EXPECT_FALSE(sound.IsPlaying()) << "ended after the " << frames << " decoded frames";
    }
}

TEST(OggSample, TheExtensionDecidesTheDecoder) {
    const std::vector<uint8_t> ogg = EncodeOgg(1, 22050, Tone(1, 22050, 3000, 500, 10000));
    const std::vector<uint8_t> wave = WaveImage16(1, 22050, Tone(1, 22050, 3000, 500, 10000));
    // A lower-case .ogg anywhere in the path, even in a folder's name, selects the OGG decoder;
    // upper case does not, and the content is not consulted. So a WAVE file named SHOUT2.OGG loads
    // and one named wave.ogg fails.
    struct Case {
        const char* name;
        bool isOgg;
        bool loads;
    } cases[] = {
        {"plain.ogg", true, true},
        {"backup.ogg.bak", true, true},
        {"folder.ogg.d/inside.wav", true, true},
        {"SHOUT.OGG", true, false},
        {"SHOUT2.OGG", false, true},
        {"plain.wav", false, true},
        {"wave.ogg", false, false},
    };
    for (const Case& c : cases) {
        // The whole path counts, so the folder prefix must not contain .ogg itself, or the WAVE
        // cases would go to the wrong decoder.
        const std::string path = WriteTempFile(std::string("ext/") + c.name, c.isOgg ? ogg : wave);
        SoundSample sound;
        EXPECT_EQ(sound.LoadSample(path.c_str(), 100, false, 1), c.loads)
            << c.name << " holding " << (c.isOgg ? "OGG" : "WAVE");
    }
}

TEST(OggSample, BadFilesFailAndTruncatedOnesPlayWhatIsWhole) {
    // Eight seconds of a tone make a few pages of about 4 KiB: half the file holds
    // whole pages past the headers.
    const std::vector<uint8_t> whole = EncodeOgg(2, 44100, Tone(2, 44100, 8 * 44100, 330, 15000));
    const std::string wholePath = WriteTempFile("bad/whole.ogg", whole);
    // Counted from the intact file, because the points checked below are fractions of its length.
    const int wholeFrames = int(DecodeOggFile(wholePath).size() / 2);

    // The cut ignores page borders; the incomplete page at the end is lost and the whole ones
    // before it should play.
    const std::vector<uint8_t> half(whole.begin(), whole.begin() + whole.size() / 2);
    SoundSample truncated;
    ASSERT_TRUE(truncated.LoadSample(WriteTempFile("bad/half.ogg", half).c_str(), 100, false, 1));
    truncated.Play();
    // A quarter of the full length lies inside what half the file holds; together with the next
    // pull three quarters have passed, which is beyond it.
    Pull(wholeFrames / 4);
    EXPECT_TRUE(truncated.IsPlaying());
    Pull(wholeFrames / 2);
    EXPECT_FALSE(truncated.IsPlaying()) << "half the file holds less than three quarters of the sound";

    const unsigned seed = unsigned(testing::UnitTest::GetInstance()->random_seed());
    // The noise follows from the seed, which failures print, so the same bytes can be made again.
    std::srand(seed);
    std::vector<uint8_t> noise(5000);
    for (uint8_t& b : noise) b = uint8_t(std::rand());
    // 200 bytes end inside the Vorbis headers, whose codebooks alone take far more, so there is no
    // sound to decode.
    std::vector<uint8_t> headersOnly(whole.begin(), whole.begin() + 200);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty.ogg", {}}, {"noise.ogg", noise}, {"headers.ogg", headersOnly}};
    for (const Case& c : cases) {
        SoundSample sound;
        EXPECT_FALSE(sound.LoadSample(WriteTempFile(std::string("bad/") + c.name, c.bytes).c_str(), 100, false, 1))
            << c.name << " (seed " << seed << ")";
        // A failed load must leave nothing that Play could start.
        sound.Play();
        EXPECT_FALSE(sound.IsPlaying());
    }
    SoundSample missing;
    EXPECT_FALSE(missing.LoadSample(TempPath("bad/none.ogg").c_str(), 100, false, 1));
    SoundSample folder;
    EXPECT_FALSE(folder.LoadSample(TempPath("bad/folder.ogg/").c_str(), 100, false, 1));
}

// A sound longer than the largest buffer fails as that buffer would, without being
// decoded into memory first: the file, a few hundred KB of silence, would otherwise
// cost its decoded length twice over.
TEST(OggSample, ASoundLongerThanTheLargestBufferFailsWithoutDecodingItIntoMemory) {
    // The 17 odd frames make the end fall inside a packet, so the length comes out right only if
    // the last packet's position trims it.
    const int64_t shortFrames = 5 * 44100 + 17;
    const std::string shortPath = WriteTempFile("silence-short.ogg", EncodeSilenceOgg(2, 44100, shortFrames));
    EXPECT_EQ(int64_t(DecodeOggFile(shortPath).size()), 2 * shortFrames) << "the silence fixture's length";
    SoundSample shortSound;
    // Shows that the fixture's silence loads at a normal length, so the failure below comes from
    // the length and not from the way the file is made.
    EXPECT_TRUE(shortSound.LoadSample(shortPath.c_str(), 100, false, 1));

    // Four bytes a frame: one frame more than the largest buffer holds.
    const int64_t frames = kMaxBufferBytes / 4 + 1;
    const std::vector<uint8_t> file = EncodeSilenceOgg(2, 44100, frames);
    const std::string path = WriteTempFile("silence-long.ogg", file);
    // Read after the file has been encoded and written, so the memory for that is already part of
    // the peak.
    const long before = PeakResidentKilobytes();
    SoundSample sound;
    EXPECT_FALSE(sound.LoadSample(path.c_str(), 100, false, 1))
        << frames << " frames in a file of " << file.size() << " bytes";
    // The limit is 64 MiB in kilobytes. A decode buffer that is freed before LoadSample returns
    // would still have raised the peak.
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024)
        << "loading a sound of " << frames * 4 / 1048576 << " MiB raised the peak by "
        << (PeakResidentKilobytes() - before) / 1024 << " MiB";
    sound.Play();
    EXPECT_FALSE(sound.IsPlaying());
}
