// RIFF WAVE loading: the tag search, its bounds, the formats the device takes, and bad files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/sound.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

constexpr int Frames = 400;

std::vector<uint8_t> Base() { return WaveImage16(1, 44100, Pcm(Frames, 5000)); }

void Put32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = uint8_t(value >> (8 * i));
}

void Put16(std::vector<uint8_t>* bytes, size_t at, uint16_t value) {
    (*bytes)[at] = uint8_t(value);
    (*bytes)[at + 1] = uint8_t(value >> 8);
}

// Offsets in the canonical image: "fmt " at 12, its record at 20, "data" at 36.
std::vector<uint8_t> WithField16(size_t at, uint16_t value) {
    std::vector<uint8_t> bytes = Base();
    Put16(&bytes, at, value);
    return bytes;
}

std::vector<uint8_t> First(size_t count) {
    std::vector<uint8_t> bytes = Base();
    bytes.resize(count);
    return bytes;
}

std::vector<uint8_t> DataBeforeFormat() {
    const std::vector<uint8_t> base = Base();
    std::vector<uint8_t> bytes(base.begin(), base.begin() + 12);
    bytes.insert(bytes.end(), base.begin() + 36, base.end());
    bytes.insert(bytes.end(), base.begin() + 12, base.begin() + 36);
    return bytes;
}

struct Loaded {
    bool loaded;
    int deviceFrames;  // how long it plays, when loaded
};

Loaded LoadAndMeasure(const std::string& path) {
    SoundSample sound;
    Loaded result{sound.LoadSample(path.c_str(), 100, false, 1), 0};
    sound.Play();
    while (sound.IsPlaying() && result.deviceFrames < 100000) {
        Pull(1);
        ++result.deviceFrames;
    }
    return result;
}

}  // namespace

TEST(WaveLoad, RefusesEveryBrokenOrForeignFile) {
    const unsigned seed = unsigned(testing::UnitTest::GetInstance()->random_seed());
    std::srand(seed);
    std::vector<uint8_t> noise(5000);
    for (uint8_t& b : noise) b = uint8_t(std::rand());

    std::vector<uint8_t> noDataTag = Base();
    std::memcpy(&noDataTag[36], "dat?", 4);
    std::vector<uint8_t> shortFormat = Base();
    Put32(&shortFormat, 16, 14);
    std::vector<uint8_t> emptyData = First(44);
    Put32(&emptyData, 40, 0);
    std::vector<uint8_t> twoBytes = First(46);
    Put32(&twoBytes, 40, 2);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"no data tag", noDataTag},
        {"data before fmt", DataBeforeFormat()},
        {"cut inside the format record", First(30)},
        {"data tag in the last six bytes", First(42)},
        {"data header without bytes", emptyData},
        {"two bytes of data", twoBytes},
        {"format chunk of 14 bytes", shortFormat},
        {"float samples", WithField16(20, 3)},
        {"24-bit samples", WithField16(34, 24)},
        {"three channels", WithField16(22, 3)},
        {"wrong block align", WithField16(32, 4)},
        {"2000 Hz", [] { auto b = Base(); Put32(&b, 24, 2000); return b; }()},
        {"200000 Hz", [] { auto b = Base(); Put32(&b, 24, 200000); return b; }()},
        {"random bytes", noise},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Loaded result = LoadAndMeasure(WriteTempFile("refused" + std::to_string(n++) + ".wav", c.bytes));
        EXPECT_FALSE(result.loaded) << c.what << (c.bytes == noise ? " (seed " + std::to_string(seed) + ")" : "");
        EXPECT_EQ(result.deviceFrames, 0) << c.what << ": nothing may play";
    }
    EXPECT_FALSE(LoadAndMeasure(TempPath("missing.wav")).loaded);
    EXPECT_FALSE(LoadAndMeasure(TempPath("folder.wav/")).loaded);
}

TEST(WaveLoad, PlaysWhatTheFileHolds) {
    std::vector<uint8_t> claimsGigabytes = Base();
    Put32(&claimsGigabytes, 40, 0xFFFFFFF0u);
    // A second format record after the first: the first occurrence of a tag wins.
    std::vector<uint8_t> twoFormats = Base();
    std::vector<uint8_t> slowFormat(twoFormats.begin() + 12, twoFormats.begin() + 36);
    Put32(&slowFormat, 12, 11025);
    twoFormats.insert(twoFormats.begin() + 36, slowFormat.begin(), slowFormat.end());
    // A chunk the search walks over before the format.
    std::vector<uint8_t> withList = Base();
    const uint8_t list[] = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    withList.insert(withList.begin() + 12, list, list + sizeof list);
    // 8-bit stereo at 22050 Hz: two device frames per file frame.
    const std::vector<uint8_t> eightBit = WaveImage(2, 22050, 8, std::vector<uint8_t>(2 * Frames, 192));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int deviceFrames;
    } cases[] = {
        {"canonical", Base(), Frames},
        {"claims gigabytes", claimsGigabytes, Frames},
        {"cut inside the data", First(44 + 2 * 300 + 1), 300},
        {"two format records", twoFormats, Frames},
        {"a list chunk first", withList, Frames},
        {"8-bit stereo at 22050 Hz", eightBit, 2 * Frames},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Loaded result = LoadAndMeasure(WriteTempFile("loaded" + std::to_string(n++) + ".wav", c.bytes));
        EXPECT_TRUE(result.loaded) << c.what;
        EXPECT_EQ(result.deviceFrames, c.deviceFrames) << c.what;
    }
}

TEST(WaveLoad, EightBitSamplesAreUnsigned) {
    const std::vector<uint8_t> pcm = {0, 128, 255, 192};
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(WriteTempFile("eight.wav", WaveImage(1, 44100, 8, pcm)).c_str(), 100, false, 1));
    sound.Play();
    const Pcm out = Pull(4);
    const double g = Gain(200);
    const double expected[4] = {-32768 * g, 0, 127 * 256 * g, 64 * 256 * g};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], expected[i], 1.0) << "sample " << int(pcm[i]);
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono plays on both sides";
    }
}
