// Small building blocks for the synthesised sounds: noise, resonators, envelopes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// White noise in -1..1 from a fixed seed, so that every run gives the same samples.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state / 2147483648.0 - 1.0);
    }

private:
    uint32_t state;
};

// A two-pole resonance at frequency f with bandwidth bw (Hz), unity gain at 0 Hz; its
// coefficients may change every sample for a sweeping band.
class Resonator {
public:
    float Step(float x, double f, double bw) {
        const double t = 1.0 / SampleRate;
        double c = -std::exp(-2 * M_PI * bw * t);
        double b = 2 * std::exp(-M_PI * bw * t) * std::cos(2 * M_PI * f * t);
        double a = 1 - b - c;
        double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

private:
    double y1 = 0, y2 = 0;
};

// Smooth rise and fall: 0 before start, 1 between start + attack and end - release, 0 after end.
inline double Envelope(double t, double start, double attack, double end, double release) {
    if (t <= start || t >= end) return 0;
    double up = std::min(1.0, (t - start) / attack);
    double down = std::min(1.0, (end - t) / release);
    double e = std::min(up, down);
    return e * e * (3 - 2 * e);
}

}  // namespace assetgen
