// The cutting of voices from recordings: which call is kept and where it is cut, and the resampler, on made-up recordings.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/recordings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using assetgen::CallSpan;
using assetgen::FindCall;
using assetgen::Recording;
using assetgen::Resample;
using assetgen::Sound;

// Checks the call finder, the voice cutter and the resampler on sound built by formula, so the
// right times and heights are known beforehand. MakeRecording lays tone bursts over repeatable
// noise; FindCall and CutVoice get its recordings, and their spans and samples are held against
// the burst times. Sine feeds Resample, and ErrorAgainstSine compares the outcome with the ideal
// tone sample by sample.
constexpr int Rate = 44100;
constexpr uint32_t NoiseSeed = 20261221;

// A stretch of a made-up call: a 400 Hz buzz at `level` (dBFS) from `from` to `to` seconds,
// with 2 ms ramps.
struct Burst {
    double from, to, level;
};

// Seconds of room noise at -55 dBFS with the bursts laid over it.
Recording MakeRecording(double seconds, const std::vector<Burst>& bursts) {
    Recording r;
    r.rate = Rate;
    r.sound.samples.resize(static_cast<size_t>(seconds * Rate));
    uint32_t state = NoiseSeed;
    const double noise = std::pow(10.0, -55 / 20.0);
    for (size_t i = 0; i < r.sound.samples.size(); ++i) {
        // The unsigned product wraps at 32 bits, so the same seed gives the same noise on each
        // run. Dividing by 2^31 and subtracting 1 maps the state to -1 up to just below 1.
        state = state * 1664525u + 1013904223u;
        double v = noise * (state / 2147483648.0 - 1.0);
        double t = double(i) / Rate;
        for (const Burst& b : bursts) {
            if (t < b.from || t >= b.to) continue;
            // The smallest of full height, rise and fall wins: 1 ms after the start the factor is
            // 0.5, from 2 ms on it is 1.
            double ramp = std::min({1.0, (t - b.from) / 0.002, (b.to - t) / 0.002});
            double w = 2 * M_PI * 400 * t;
            // The third harmonic flattens the wave, whose peak is about 0.71 of the level: a -6 dB
            // burst reaches about 0.36.
            v += ramp * std::pow(10.0, b.level / 20) * (0.7 * std::sin(w) + 0.3 * std::sin(3 * w));
        }
        r.sound.samples[i] = static_cast<float>(v);
    }
    return r;
}

TEST(FindCall, KeepsOneWholeCallAndAtMost10MsOfSilenceAroundIt) {
    struct Case {
        const char* what;
        std::vector<Burst> bursts;
        double from, to;  // the call expected, seconds
    };
    const Case cases[] = {
        {"the louder of two barks", {{0.2, 0.7, -12}, {1.0, 1.5, -6}}, 1.0, 1.5},
        {"the longer of two equal barks", {{0.2, 0.9, -6}, {1.2, 1.7, -6}}, 0.2, 0.9},
        {"two grunts too short alone make one call", {{0.1, 0.35, -6}, {0.5, 0.75, -6}}, 0.1, 0.75},
        {"a hummed start 14 dB under the call", {{0.1, 0.4, -20}, {0.4, 1.0, -6}}, 0.1, 1.0},
        {"a call at the very start", {{0.0, 0.6, -6}}, 0.0, 0.6},
        {"a call to the very end", {{0.5, 1.2, -6}}, 0.5, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", noise seed " + std::to_string(NoiseSeed));
        // The comparison counts as 0 or 1: bursts ending after 1.2 s get 1.8 s of recording, the
        // others 1.2 s. The last case needs the short one, so that its call touches the end.
        Recording r = MakeRecording(1.2 + 0.6 * (c.bursts.back().to > 1.2), c.bursts);
        const double length = double(r.sound.Frames()) / Rate;
        std::optional<CallSpan> span = FindCall(r);
        ASSERT_TRUE(span.has_value()) << "no call found";
        const double first = double(span->first) / Rate, last = double(span->last) / Rate;
        EXPECT_LE(first, c.from) << "the call's start is cut";
        EXPECT_GE(first, c.from - 0.010) << "more than 10 ms of silence before the call";
        // The recording is cut to whole frames, so the end asked for never lies beyond its length.
        // A call to the very end must give `last` equal to the frame count, one past the last
        // frame.
        EXPECT_GE(last, std::min(c.to, length)) << "the call's end is cut";
        EXPECT_LE(last, c.to + 0.010) << "more than 10 ms of silence after the call";
    }
}

TEST(FindCall, FindsNothingWhenNoCallLasts04To16Seconds) {
    const struct {
        const char* what;
        std::vector<Burst> bursts;
    } cases[] = {
        {"a single click", {{0.5, 0.6, -6}}},
        {"one long drone", {{0.1, 2.0, -6}}},
        {"room noise alone", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CallSpan> span = FindCall(MakeRecording(2.2, c.bursts));
        // The message reads the span only when the check fails, which is just when there is a span
        // to read.
        EXPECT_FALSE(span.has_value()) << "kept " << span->first << " to " << span->last << " frames";
    }
}

TEST(CutVoice, FadesTheCallInAndOut) {
    // The call starts with the recording, so its first samples are faded, not silence.
    Recording r = MakeRecording(1.3, {{0.0, 1.0, -6}});
    std::optional<assetgen::Voice> v = assetgen::CutVoice(r);
    ASSERT_TRUE(v.has_value());
    // The times are seconds in floating point, so the frame count is rounded, not truncated. A
    // mismatch stops the test before the samples are indexed.
    ASSERT_EQ(v->sound.Frames(), static_cast<size_t>(std::lround((v->to - v->from) * Rate)));
    EXPECT_EQ(v->from, 0.0);
    EXPECT_NEAR(v->to, 1.0, 0.010);
    EXPECT_EQ(v->sound.samples.front(), 0.0f);
    EXPECT_EQ(v->sound.samples.back(), 0.0f);
    // 5 ms in, the fade is over and the buzz is at its full height again.
    float peak = 0;
    // Samples 264 to 395 span 3 ms, more than one 2.5 ms period of the buzz, so a crest is sure to
    // fall inside.
    for (size_t i = Rate * 6 / 1000; i < Rate * 9 / 1000; ++i) peak = std::max(peak, std::fabs(v->sound.samples[i]));
    EXPECT_GT(peak, 0.3f);
}

Sound Sine(double hz, int rate, double seconds) {
    Sound s;
    s.samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / rate));
    return s;
}

// Largest difference from a sine of the given amplitude and frequency, away from the ends.
double ErrorAgainstSine(const Sound& s, double amplitude, double hz, int rate) {
    double worst = 0;
    // Only the middle half counts, since near the ends a resampler lacks neighbours on one side.
    // Phase counts too: one sample of delay at 1000 Hz and 44100 Hz is already an error of about
    // 0.07, far over the 0.005 allowed.
    for (size_t i = s.samples.size() / 4; i < s.samples.size() * 3 / 4; ++i)
        worst = std::max(worst, std::fabs(s.samples[i] - amplitude * std::sin(2 * M_PI * hz * i / rate)));
    return worst;
}

TEST(Resample, KeepsTonesInTheCommonBandAndRemovesThoseAboveTheNewNyquist) {
    const struct {
        int from, to;
        double hz;
        bool kept;
    } cases[] = {
        {22050, 44100, 1000, true},   {48000, 44100, 1000, true}, {48000, 44100, 10000, true},
        {32000, 44100, 14000, true},  {48000, 44100, 23000, false}, {96000, 44100, 30000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " Hz to " + std::to_string(c.to) + " Hz, a tone of " +
                     std::to_string(c.hz) + " Hz");
        Sound out = Resample(Sine(c.hz, c.from, 0.5), c.from, c.to);
        // Half a second goes in, so half the new rate must come out: 22050 samples at 44100 Hz.
        EXPECT_EQ(out.samples.size(), static_cast<size_t>(c.to / 2));
        if (c.kept) {
            EXPECT_LT(ErrorAgainstSine(out, 0.5, c.hz, c.to), 0.5 * 0.01);
        } else {
            // With amplitude 0 the function returns the largest sample left, here under 0.0005. An
            // unfiltered 23000 Hz tone would come back at 44100 - 23000 = 21100 Hz.
            EXPECT_LT(ErrorAgainstSine(out, 0, c.hz, c.to), 0.5 * 0.001) << "folded back into the band";
        }
    }
}

TEST(Resample, LeavesSamplesAtTheSameRateUntouched) {
    Sound in = Sine(440, Rate, 0.1);
    // Compared exactly, without a tolerance: equal rates must not send the sound through a filter.
    EXPECT_EQ(Resample(in, Rate, Rate).samples, in.samples);
}

}  // namespace
