// Music mode: the stream one half behind the play position, the loop gap, other rates, ending, restarting, failures, the worker's life, the memory source.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "platform/test/test_host.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

// Checks music playback by pulling frames from the test device and comparing them with what
// vorbisfile decodes from the same file. MakeMusic encodes a tone and decodes it again, Predicted
// maps a device frame to a sample of that reference, and ExpectStream compares a pulled block with
// the prediction. Positions count device frames from the start of playback, so a test that pulls
// in pieces has to say where its next piece begins. Tests about the worker take the thread count
// before music starts and compare with it later.
constexpr int kHalfFrames = 4096;  // one half of the stream buffer at 16-bit stereo
// Gain(200) is 10^-0.1, about 0.794, so a file sample of 1000 is expected near 794.
const double kLoudest = Gain(200);

struct MusicFile {
    std::string path;
    Pcm reference;  // what vorbisfile decodes from it
    int frames;
};

// Vorbis is lossy, so the tone itself cannot serve as the expected output; the reference is
// decoded from the very file the engine opens.
MusicFile MakeMusic(const std::string& name, int channels, int rate, int frames, double frequency) {
    MusicFile music;
    music.path = WriteTempFile(name, EncodeOgg(channels, rate, Tone(channels, rate, frames, frequency, 12000)));
    music.reference = DecodeOggFile(music.path);
    // The reference holds interleaved samples, so its size is divided by the channels to count
    // frames.
    music.frames = int(music.reference.size()) / channels;
    return music;
}

// 13 halves and 1000 frames: the loop leaves a gap of 3096 frames.
const MusicFile& StereoMusic() {
    // Encoded on the first call and shared by later tests, which get it as const.
    static const MusicFile music = MakeMusic("stereo.ogg", 2, 44100, 13 * kHalfFrames + 1000, 440);
    return music;
}

// What a 44100 Hz stereo stream plays: one silent half, then the file in halves, the
// half that holds its end filled up with silence, the file again.
int16_t Predicted(const MusicFile& music, long frame, int side) {
    if (frame < kHalfFrames) return 0;
    // Rounds the file up to whole halves: 54248 frames give 14 halves, 57344 frames. Device frame
    // 4096 is file frame 0, frames from 58344 on are the gap, and 61440 is file frame 0 again.
    const long cycle = (music.frames + kHalfFrames - 1) / kHalfFrames * kHalfFrames;
    const long at = (frame - kHalfFrames) % cycle;
    // The index takes two samples a frame, so the music passed here has to be stereo.
    return at < music.frames ? music.reference[size_t(2 * at + side)] : 0;
}

// Expects interleaved stereo whose first frame is device frame firstFrame. A difference of up to
// 1.0 is allowed because the device gives whole numbers while the expected value is a fraction.
void ExpectStream(const MusicFile& music, const Pcm& out, long firstFrame, double gain) {
    int mismatches = 0;
    // Stops at five mismatches; a stream shifted by one frame would otherwise report nearly every
    // sample.
    for (size_t i = 0; i < out.size() && mismatches < 5; ++i) {
        const long frame = firstFrame + long(i / 2);
        const double expected = Predicted(music, frame, int(i % 2)) * gain;
        if (std::abs(out[i] - expected) > 1.0) {
            ++mismatches;
            ADD_FAILURE() << "device frame " << frame << (i % 2 ? " right" : " left") << ": expected "
                          << expected << ", got " << out[i];
        }
    }
}

}  // namespace

TEST(MusicStream, PlaysTheFileHalfByHalfAndLoopsWithASilentGap) {
    const MusicFile& file = StereoMusic();
    auto music = StartMusic(file.path);
    EXPECT_TRUE(music->IsPlaying());
    const long cycle = (file.frames + kHalfFrames - 1) / kHalfFrames * kHalfFrames;
    // The silent half, two full rounds with their gaps and 2000 frames of the third, 120784 frames
    // in all, so both loop points are crossed.
    const Pcm out = PullStream(int(kHalfFrames + 2 * cycle + 2000));
    ExpectStream(file, out, 0, kLoudest);
    EXPECT_TRUE(music->IsPlaying());
}

TEST(MusicStream, ARateOf22050MonoPlaysAtItsOwnRate) {
    const MusicFile file = MakeMusic("mono22.ogg", 1, 22050, 3 * 22050, 441);
    auto music = StartMusic(file.path);
    // A half holds 8192 frames of this file: 16384 device frames, about 372 ms.
    const Pcm out = PullStream(16384 + 44100 + 100);
    // Stays -1 if the whole pull is silent, which fails the lower bound below.
    long firstSound = -1;
    for (size_t i = 0; i < out.size() && firstSound < 0; ++i)
        if (out[i] != 0) firstSound = long(i / 2);
    EXPECT_GE(firstSound, 16383);
    EXPECT_LE(firstSound, 16390);
    // Counts sign changes on the left side over exactly one second, starting 50 frames into the
    // music. Played at 44100 Hz by mistake, the tone would double in pitch and give about 1764
    // crossings. The 100 extra frames pulled keep the look at frame f + 1 inside the block.
    int crossings = 0;
    for (long f = 16384 + 50; f < 16384 + 50 + 44100; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "mono on both sides, frame " << f;
        if ((out[2 * f] < 0) != (out[2 * f + 2] < 0)) ++crossings;
    }
    EXPECT_NEAR(crossings, 2 * 441, 4) << "a 441 Hz tone crosses zero 882 times a second";
}

TEST(MusicStream, WithoutLoopingItEndsSilentAndRestartsFromTheBeginning) {
    // 13230 frames: three full halves and a fourth that is partly filled.
    const MusicFile file = MakeMusic("short.ogg", 2, 44100, 3 * kHalfFrames + 942, 523);
    auto music = StartMusic(file.path, false);
    long pulled = 0;
    // The limit of 40960 frames keeps the loop finite if the stream never ends.
    while (music->IsPlaying() && pulled < 10 * kHalfFrames) {
        PullStream(512);
        pulled += 512;
    }
    EXPECT_FALSE(music->IsPlaying());
    // Beyond the file's own length this leaves room for the silent half in front and one more half
    // for the filled-up tail.
    EXPECT_LE(pulled, file.frames + 2 * kHalfFrames) << "the stream ends with its file";
    // Three more halves cover the whole two-half buffer, so music left in either half would be
    // heard.
    EXPECT_TRUE(AllSilent(PullStream(3 * kHalfFrames)));
    EXPECT_FALSE(music->IsPlaying());

    music->PlayMusic(false);
    StartStreamWatch();
    EXPECT_TRUE(music->IsPlaying());
    // After a stream that has ended, the restart begins with the silent half again, hence position
    // 0; the restart of a playing stream in the next test differs.
    ExpectStream(file, PullStream(2 * kHalfFrames + 100), 0, kLoudest);
}

TEST(MusicStream, PlayMusicAgainRestartsFromTheBeginning) {
    const MusicFile& file = StereoMusic();
    auto music = StartMusic(file.path);
    // Stops 300 frames into a half, so the restart comes while the buffer is full of music from
    // the middle of the file.
    PullStream(5 * kHalfFrames + 300);
    music->PlayMusic(true);
    StartStreamWatch();
    // The first half still holds what it held; the refill behind it brings the start.
    const Pcm out = PullStream(4 * kHalfFrames);
    // Skips kHalfFrames stereo frames, which are 2 * kHalfFrames samples, and compares the
    // remaining three halves with the start of the file.
    ExpectStream(file, Pcm(out.begin() + 2 * kHalfFrames, out.end()), kHalfFrames, kLoudest);
}

TEST(MusicStream, SetVolumeTakesEffectAtOnceAndTheMasterWithinAPass) {
    const MusicFile& file = StereoMusic();
    auto music = StartMusic(file.path);
    const Pcm first = PullStream(2 * kHalfFrames);
    ExpectStream(file, first, 0, kLoudest);
    music->SetVolume(50);
    // Pulled with no wait after SetVolume, so a single audible frame at the old level fails.
    // Gain(1862) is about 0.117.
    ExpectStream(file, PullStream(kHalfFrames), 2 * kHalfFrames, Gain(1862));

    // Music master 50 and volume 50: effective 25.
    SetMasterVolumes(100, 50);
    // Three halves have been pulled by now; at follows the stream so that the file's peak is taken
    // from the same frames as the device's.
    long at = 3 * kHalfFrames;
    const double wanted = Gain(3311);
    bool applied = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The worker runs in real time, not in pulled frames, so the test sleeps between small pulls
    // and gives up after two seconds.
    while (!applied && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A 440 Hz tone peaks in either direction about every 50 frames, so 64 frames of music
        // contain a peak.
        const Pcm part = PullStream(64);
        // The tone's peak frame tells the level.
        double peak = 0, filePeak = 0;
        for (int i = 0; i < 128; ++i) {
            peak = std::max(peak, std::abs(double(part[i])));
            filePeak = std::max(filePeak, std::abs(double(Predicted(file, at + i / 2, i % 2))));
        }
        // The 5000 limit rules out the loop gap, where 0 would match 0 at whatever volume. At 5000
        // the new level gives about 111 and the old one 586, far more than the tolerance apart.
        applied = filePeak > 5000 && std::abs(peak - filePeak * wanted) <= 1.0;
        at += 64;
    }
    // The masters belong to no single object, so they are put back before later tests run.
    SetMasterVolumes(100, 100);
    EXPECT_TRUE(applied) << "the worker re-applies the volume when the music master changes";
}

TEST(MusicStream, PlayMusicWithoutOpenMusicStartsNoWorker) {
    const int threads = ThreadCount();
    SoundSample never;
    never.PlayMusic(true);
    EXPECT_EQ(ThreadCountExpecting(threads), threads);
    EXPECT_FALSE(never.IsPlaying());

    // A failed open has to leave the object as inert as one that was never opened.
    SoundSample failed;
    EXPECT_FALSE(failed.OpenMusic(TempPath("nothing-here.ogg").c_str()));
    failed.PlayMusic(true);
    EXPECT_EQ(ThreadCountExpecting(threads), threads);
    EXPECT_FALSE(failed.IsPlaying());
    EXPECT_TRUE(AllSilent(Pull(1000)));
}

TEST(MusicStream, DestroyingAPlayingObjectEndsTheWorkerFirst) {
    const int threads = ThreadCount();
    auto music = StartMusic(StereoMusic().path);
    EXPECT_EQ(ThreadCountExpecting(threads + 1), threads + 1);
    // Three halves are pulled because the first is silent.
    EXPECT_FALSE(AllSilent(PullStream(3 * kHalfFrames)));
    music.reset();
    EXPECT_EQ(ThreadCountExpecting(threads), threads) << "the worker has ended when the destructor returns";
    EXPECT_TRUE(AllSilent(Pull(2 * kHalfFrames)));
}

TEST(MusicStream, LoadingAgainStopsTheWorker) {
    const int threads = ThreadCount();
    auto music = StartMusic(StereoMusic().path);
    PullStream(kHalfFrames);
    // Opens over a playing stream: the old worker has to be gone, and the new file waits for
    // PlayMusic.
    EXPECT_TRUE(music->OpenMusic(StereoMusic().path.c_str()));
    EXPECT_EQ(ThreadCountExpecting(threads), threads);
    EXPECT_FALSE(music->IsPlaying()) << "opened, not playing";
    music->PlayMusic(true);
    EXPECT_EQ(ThreadCountExpecting(threads + 1), threads + 1);
    const std::string wave = WriteTempFile("after-music.wav", WaveImage16(1, 44100, Pcm(100, 700)));
    // The same object turns from music to an effect. The wave is a constant 700, so its first
    // frame reads about 556 unless music is still mixed in.
    EXPECT_TRUE(music->LoadSample(wave.c_str(), 100, false, 1));
    EXPECT_EQ(ThreadCountExpecting(threads), threads);
    music->Play();
    EXPECT_NEAR(Pull(1)[0], 700 * kLoudest, 1.0);
}

TEST(MusicOpen, AFileThatIsNotOggShowsTheMessageAndFails) {
    // Drops messages from earlier tests, as the loop below counts them per case.
    TestHost::TakeMessages();
    const unsigned seed = unsigned(testing::UnitTest::GetInstance()->random_seed());
    std::srand(seed);
    std::vector<uint8_t> noise(3000);
    for (uint8_t& b : noise) b = uint8_t(std::rand());
    struct Case {
        const char* what;
        std::string path;
        // True where the path opens but its content is not OGG; paths that cannot be opened are
        // expected to fail without a message.
        bool message;
    } cases[] = {
        {"a WAVE file", WriteTempFile("music/wave.ogg", WaveImage16(2, 44100, Pcm(2000, 5))), true},
        {"an empty file", WriteTempFile("music/empty.ogg", {}), true},
        {"random bytes", WriteTempFile("music/noise.ogg", noise), true},
        {"a missing file", TempPath("music/missing.ogg"), false},
        {"a folder", TempPath("music/folder.ogg/"), false},
    };
    const int threads = ThreadCount();
    for (const Case& c : cases) {
        SoundSample music;
        EXPECT_FALSE(music.OpenMusic(c.path.c_str())) << c.what;
        music.PlayMusic(true);
        EXPECT_FALSE(music.IsPlaying()) << c.what;
        EXPECT_EQ(ThreadCountExpecting(threads), threads) << c.what;
        const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
        if (c.message) {
            // Asserted, since the next lines index the first message.
            ASSERT_EQ(messages.size(), 1u) << c.what << " (seed " << seed << ")";
            EXPECT_EQ(messages[0].caption, "error");
            EXPECT_EQ(messages[0].text, "error could not detect ogg file");
        } else {
            EXPECT_TRUE(messages.empty()) << c.what;
        }
    }
}

TEST(MusicMemorySource, ReadsSeeksAndTellsWithinTheFile) {
    const MusicFile& file = StereoMusic();
    std::vector<uint8_t> bytes;
    {
        FILE* f = std::fopen(file.path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    const long size = long(bytes.size());
    SoundSample music;
    ASSERT_TRUE(music.OpenMusic(file.path.c_str()));
    // The memory callbacks take the SoundSample itself as their untyped source pointer.
    void* source = &music;

    EXPECT_EQ(MemorySeek(source, 0, SEEK_END), 0);
    EXPECT_EQ(MemoryTell(source), size) << "from the end with offset 0";
    uint8_t buffer[100];
    EXPECT_EQ(MemoryRead(buffer, 1, 100, source), 0u) << "past the end";

    // Rows run in order, as SEEK_CUR starts from the row before: 100 - 50 is 50, then 50 - 51 is
    // below zero. A target outside 0 to size, an overflowing sum or an unknown whence lands at the
    // end, and the call still returns 0.
    struct Seek {
        int64_t offset;
        int whence;
        long position;
    } seeks[] = {
        {10, SEEK_SET, 10},
        {-1, SEEK_SET, size},
        {size + 1, SEEK_SET, size},
        {size, SEEK_SET, size},
        {100, SEEK_SET, 100},
        {-50, SEEK_CUR, 50},
        {-51, SEEK_CUR, size},
        {-10, SEEK_END, size - 10},
        {INT64_MAX, SEEK_CUR, size},
        {INT64_MIN, SEEK_END, size},
        {5, 7, size},
    };
    for (const Seek& s : seeks) {
        EXPECT_EQ(MemorySeek(source, s.offset, s.whence), 0);
        EXPECT_EQ(MemoryTell(source), s.position) << "seek " << s.offset << " whence " << s.whence;
    }

    MemorySeek(source, -10, SEEK_END);
    EXPECT_EQ(MemoryRead(buffer, 1, 100, source), 10u) << "cut to what is left";
    EXPECT_EQ(std::memcmp(buffer, bytes.data() + size - 10, 10), 0);
    MemorySeek(source, 20, SEEK_SET);
    // Unlike fread, which would return 5 items here, the result counts bytes.
    EXPECT_EQ(MemoryRead(buffer, 4, 5, source), 20u) << "size times count bytes";
    EXPECT_EQ(std::memcmp(buffer, bytes.data() + 20, 20), 0);
    EXPECT_EQ(MemoryTell(source), 40);

    // The product is one past SIZE_MAX and wraps to 0, which would pass for an empty read if the
    // product alone were looked at.
    EXPECT_EQ(MemoryRead(buffer, SIZE_MAX / 2 + 1, 2, source), std::size_t(-1)) << "size x count wraps";
    // This product fits into size_t but has its top bit set.
    EXPECT_EQ(MemoryRead(buffer, SIZE_MAX / 4 + 1, 2, source), std::size_t(-1)) << "negative as signed";
    EXPECT_EQ(MemoryTell(source), 40) << "a refused read moves nothing";
    EXPECT_EQ(MemoryRead(buffer, 0, 5, source), 0u);

    EXPECT_EQ(MemoryRead(buffer, 1, 1, nullptr), std::size_t(-1));
    EXPECT_EQ(MemorySeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(MemoryTell(nullptr), -1);
    // Closing reports -1 even for a valid source.
    EXPECT_EQ(MemoryClose(source), -1);
    EXPECT_EQ(MemoryClose(nullptr), -1);
}
