// The generated sounds: format, length, loudness, clean loops and ends, and five voices that differ and sound recorded.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

namespace assettest {
namespace {

// Voices are mono effects cut from recordings of real animals.
enum Kind { Effect, Voice, Music };

struct ExpectedSound {
    const char* name;
    Kind kind;
    double minSeconds, maxSeconds;
};

const ExpectedSound Sounds[] = {
    {"click1", Effect, 0.06, 0.15},      {"click2", Effect, 0.06, 0.15},   {"slide", Effect, 0.25, 0.4},
    {"beepslide", Effect, 0.07, 0.13},   {"bonslide", Effect, 0.8, 1.5},   {"gagnebloc", Effect, 0.4, 0.8},
    {"bon", Effect, 0.8, 1.5},           {"mauvais", Effect, 0.5, 1.0},    {"win", Effect, 1.0, 2.0},
    {"memorygagne", Effect, 1.5, 2.5},   {"dog", Voice, 0.4, 1.6},         {"pig", Voice, 0.4, 1.6},
    {"frog", Voice, 0.4, 1.6},           {"cow", Voice, 0.4, 1.6},         {"sheep", Voice, 0.4, 1.6},
    {"musicintro", Music, 45, 90},       {"ingame01", Music, 45, 90},      {"ingame02", Music, 45, 90},
    {"ingame03", Music, 45, 90},
};

// The generated data/audio/<name>.ogg, decoded.
Decoded DecodeSound(const std::string& name) { return DecodeOgg(DataPath("audio/" + name + ".ogg")); }

double Db(double linear) { return 20 * std::log10(std::max(linear, 1e-9)); }

struct Level {
    double peakDb, rmsDb;
};

Level Measure(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double peak = 0, sum = 0;
    for (size_t i = from; i < to; ++i) {
        double v = s[i] / 32768.0;
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    return {Db(peak), Db(std::sqrt(sum / std::max<size_t>(1, to - from)))};
}

TEST(Sounds, DecodeAtTheirRatesChannelsAndLengths) {
    for (const ExpectedSound& expected : Sounds) {
        SCOPED_TRACE(expected.name);
        Decoded d = DecodeSound(expected.name);
        ASSERT_TRUE(d.ok) << "not a readable OGG Vorbis file";
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, expected.kind == Music ? 2 : 1);
        EXPECT_GE(d.Seconds(), expected.minSeconds);
        EXPECT_LE(d.Seconds(), expected.maxSeconds);
    }
}

TEST(Sounds, EffectsPeakNearMinus3AndMusicSitsLowerWithoutClipping) {
    for (const ExpectedSound& expected : Sounds) {
        SCOPED_TRACE(expected.name);
        Decoded d = DecodeSound(expected.name);
        ASSERT_TRUE(d.ok);
        Level level = Measure(d.samples);
        EXPECT_LT(level.peakDb, -1.0) << "too close to clipping";
        if (expected.kind != Music) {
            EXPECT_GT(level.peakDb, -4.5);
        } else {
            EXPECT_NEAR(level.rmsDb, -18, 1.5);
        }
    }
}

TEST(Sounds, MusicStartsAtOnceAndEndsInSilence) {
    // The stream restarts a track after a short gap: the music must start without a silent
    // lead-in, and end faded out so that the seam does not click.
    for (const ExpectedSound& expected : Sounds) {
        if (expected.kind != Music) continue;
        SCOPED_TRACE(expected.name);
        Decoded d = DecodeSound(expected.name);
        ASSERT_TRUE(d.ok);
        const size_t ms = 44100 * 2 / 1000;
        EXPECT_GT(Measure(d.samples, 0, 60 * ms).peakDb, -30) << "silent start";
        EXPECT_LT(Measure(d.samples, d.samples.size() - 5 * ms).peakDb, -40) << "loud end";
        EXPECT_LT(std::abs(d.samples.front()), 200);
    }
}

TEST(Sounds, VoicesRiseFromAndFallToSilence) {
    // A voice cut out of a longer recording must not start or stop on a click: its first and
    // last milliseconds are faded far below its peak.
    for (const ExpectedSound& expected : Sounds) {
        if (expected.kind != Voice) continue;
        SCOPED_TRACE(expected.name);
        Decoded d = DecodeSound(expected.name);
        ASSERT_TRUE(d.ok);
        const size_t ms = 44100 / 1000;
        const double peak = Measure(d.samples).peakDb;
        EXPECT_LT(Measure(d.samples, 0, ms).peakDb, peak - 25) << "loud start";
        EXPECT_LT(Measure(d.samples, d.samples.size() - ms).peakDb, peak - 25) << "loud end";
    }
}

// Pitch by autocorrelation over the loud frames, the spectral centroid, and the share of the
// power above 3 kHz, of a mono sound.
struct Features {
    double centroidHz = 0;
    double pitchHz = 0;
    double highShare = 0;
};

Features Analyse(const std::vector<int16_t>& s) {
    const int n = 2048;
    double weightSum = 0, centroidSum = 0, power = 0, highPower = 0;
    std::vector<double> pitches;
    Level whole = Measure(s);
    std::vector<std::complex<double>> twiddle(n);
    for (int m = 0; m < n; ++m) twiddle[m] = std::polar(1.0, -2 * M_PI * m / n);
    for (size_t start = 0; start + n <= s.size(); start += n / 2) {
        std::vector<double> x(n);
        double energy = 0;
        for (int i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
            x[i] = s[start + i] / 32768.0 * w;
            energy += x[i] * x[i];
        }
        if (Db(std::sqrt(energy / n)) < whole.rmsDb - 6) continue;
        // A plain DFT is enough for sounds this short.
        for (int k = 1; k < n / 2; k += 2) {
            std::complex<double> acc = 0;
            for (int i = 0; i < n; ++i) acc += x[i] * twiddle[(static_cast<long>(k) * i) % n];
            double mag = std::abs(acc), hz = k * 44100.0 / n;
            centroidSum += mag * hz;
            weightSum += mag;
            power += mag * mag;
            if (hz > 3000) highPower += mag * mag;
        }
        int bestLag = 0;
        double best = 0;
        for (int lag = 44100 / 1000; lag < 44100 / 40; ++lag) {
            double r = 0;
            for (int i = 0; i + lag < n; ++i) r += x[i] * x[i + lag];
            if (r > best) best = r, bestLag = lag;
        }
        if (bestLag) pitches.push_back(44100.0 / bestLag);
    }
    Features f;
    if (weightSum > 0) f.centroidHz = centroidSum / weightSum;
    if (power > 0) f.highShare = highPower / power;
    if (!pitches.empty()) {
        std::sort(pitches.begin(), pitches.end());
        f.pitchHz = pitches[pitches.size() / 2];
    }
    return f;
}

TEST(Sounds, TheFiveVoicesDifferInPitchOrTimbre) {
    const char* voices[] = {"dog", "pig", "frog", "cow", "sheep"};
    Features f[5];
    for (int i = 0; i < 5; ++i) {
        Decoded d = DecodeSound(voices[i]);
        ASSERT_TRUE(d.ok) << voices[i];
        f[i] = Analyse(d.samples);
        std::printf("%-6s centroid %5.0f Hz, pitch %4.0f Hz, %4.1f %% above 3 kHz, %.2f s\n", voices[i],
                    f[i].centroidHz, f[i].pitchHz, 100 * f[i].highShare, d.Seconds());
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            double dc = std::fabs(f[a].centroidHz - f[b].centroidHz) / std::max(f[a].centroidHz, f[b].centroidHz);
            double dp = std::fabs(f[a].pitchHz - f[b].pitchHz) / std::max(f[a].pitchHz, f[b].pitchHz);
            EXPECT_TRUE(dc > 0.12 || dp > 0.2)
                << voices[a] << " (centroid " << f[a].centroidHz << " Hz, pitch " << f[a].pitchHz << " Hz) and "
                << voices[b] << " (centroid " << f[b].centroidHz << " Hz, pitch " << f[b].pitchHz << " Hz)";
        }
}

TEST(Sounds, TheBleatAndTheGruntsCarryTheBreathOfRealAnimals) {
    // A bleat is noisy far above its harmonics and a grunt is broadband; a stack of harmonics
    // under formants, as a synthesiser makes, keeps well under 1 % of its power above 3 kHz.
    const struct {
        const char* voice;
        double leastShare;
    } Cases[] = {{"sheep", 0.10}, {"pig", 0.02}};
    for (const auto& c : Cases) {
        Decoded d = DecodeSound(c.voice);
        ASSERT_TRUE(d.ok) << c.voice;
        EXPECT_GT(Analyse(d.samples).highShare, c.leastShare) << c.voice << ": share of the power above 3 kHz";
    }
}

}  // namespace
}  // namespace assettest
