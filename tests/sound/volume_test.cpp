// The volume law: percent to the attenuation table, the masters, and the levels the mixer hands out.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "tests/sound/device_watch.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

constexpr int Level = 32000;

// A mono 44100 Hz file holding one value throughout: the mixer's output then is
// that value times the gain, exactly up to rounding.
std::string ConstantWave() {
    static const std::string path =
        WriteTempFile("constant.wav", WaveImage16(1, 44100, Pcm(4000, Level)));
    return path;
}

int LevelAfterPlay(SoundSample* sound) {
    sound->Play();
    return Pull(4)[0];
}

void ExpectLevel(int attenuation, int measured, const std::string& what) {
    const double expected = Level * Gain(attenuation);
    EXPECT_NEAR(measured, expected, 1.0) << what << ": expected the level of -" << attenuation
                                         << " (" << expected << "), got " << measured;
}

// What the table must hold: 0.1 dB steps from entry 2 to 74, 0.02 dB steps from 75 to
// 91, fixed values elsewhere.
int TableRule(int index) {
    static const int fixedLow[2] = {10000, 6623};
    static const int fixedHigh[8] = {1032, 1030, 1028, 1000, 800, 600, 400, 200};
    if (index < 2) return fixedLow[index];
    if (index <= 74) return int(std::lround(10000 * std::pow(10.0, -(index + 23) / 100.0)));
    if (index <= 91) return 1070 - 2 * (index - 75);
    return fixedHigh[index - 92];
}

}  // namespace

TEST(VolumeLaw, SetVolumeClampsAndMapsThroughTheTable) {
    struct Case {
        int percent;
        int attenuation;
    } cases[] = {
        {150, 200}, {100, 200}, {99, 200}, {98, 400}, {96, 800}, {95, 1000}, {91, 1038},
        {80, 1060}, {75, 1070}, {74, 1072}, {50, 1862}, {30, 2951}, {2, 5623}, {1, 6623},
        {0, 10000}, {-5, 10000},
    };
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(ConstantWave().c_str(), 100, false, 1));
    for (const Case& c : cases) {
        sound.SetVolume(c.percent);
        ExpectLevel(c.attenuation, LevelAfterPlay(&sound), "SetVolume(" + std::to_string(c.percent) + ")");
    }
}

TEST(VolumeLaw, EveryVolumePlaysAtItsTableEntry) {
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(ConstantWave().c_str(), 100, false, 1));
    for (int percent = 0; percent < 100; ++percent) {
        sound.SetVolume(percent);
        ExpectLevel(TableRule(percent), LevelAfterPlay(&sound), "volume " + std::to_string(percent));
    }
}

TEST(VolumeLaw, TheLoadVolumeIsClampedWhenFirstApplied) {
    struct Case {
        int loadVolume;
        int attenuation;
    } cases[] = {{200, 200}, {70, 1175}, {5, 5248}, {-20, 10000}};
    for (const Case& c : cases) {
        SoundSample sound;
        ASSERT_TRUE(sound.LoadSample(ConstantWave().c_str(), c.loadVolume, false, 1));
        ExpectLevel(c.attenuation, LevelAfterPlay(&sound), "load volume " + std::to_string(c.loadVolume));
    }
}

TEST(VolumeLaw, TheSampleMasterScalesTheVolumeInIntegerSteps) {
    struct Case {
        int master;
        int percent;
        int attenuation;
    } cases[] = {{50, 80, 2344}, {33, 50, 4074}, {100, 100, 200}, {0, 100, 10000}};
    SoundSample sound;
    ASSERT_TRUE(sound.LoadSample(ConstantWave().c_str(), 100, false, 1));
    for (const Case& c : cases) {
        SetMasterVolumes(c.master, 100);
        sound.SetVolume(c.percent);
        ExpectLevel(c.attenuation, LevelAfterPlay(&sound),
                    "master " + std::to_string(c.master) + ", volume " + std::to_string(c.percent));
    }
    SetMasterVolumes(100, 100);
}

TEST(VolumeLaw, MeasuredLevelsDifferByTheTablesDecibels) {
    const std::string path =
        WriteTempFile("tone.wav", WaveImage16(2, 44100, Tone(2, 44100, 44100, 1000, 30000)));
    auto rms = [&](int percent) {
        SoundSample sound;
        EXPECT_TRUE(sound.LoadSample(path.c_str(), percent, false, 1));
        sound.Play();
        const Pcm out = Pull(44100);
        double sum = 0;
        for (int16_t s : out) sum += double(s) * s;
        return std::sqrt(sum / out.size());
    };
    const double decibels = 20 * std::log10(rms(30) / rms(80));
    EXPECT_NEAR(decibels, -(2951 - 1060) / 100.0, 0.01);
}
