// The synthesised effects: a pop, a swish, a beep and the switches' tick.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sounds.h"
#include "assets/synthesis.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Sound PopClick() {
    // A bubble pop: a sine falling fast in pitch under a short decay.
    Sound s;
    const double length = 0.09;
    s.samples.resize(static_cast<size_t>(length * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = double(i) / SampleRate;
        double f = 300 + 900 * std::exp(-t / 0.012);
        phase += 2 * M_PI * f / SampleRate;
        double amp = std::min(1.0, t / 0.001) * std::exp(-t / 0.022);
        s.samples[i] = static_cast<float>(amp * std::sin(phase));
    }
    return s;
}

Sound Swish() {
    // Noise through a resonance sweeping up and back, rising and falling softly.
    Sound s;
    const double length = 0.33;
    s.samples.resize(static_cast<size_t>(length * SampleRate));
    Noise noise(4242);
    Resonator band;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = double(i) / SampleRate;
        double sweep = std::sin(M_PI * t / length);
        double f = 700 + 2600 * sweep;
        float n = noise.Next();
        float y = band.Step(n, f, 900);
        double amp = Envelope(t, 0, 0.09, length, 0.16);
        s.samples[i] = static_cast<float>(amp * y);
    }
    return s;
}

Sound Beep() {
    // A round, friendly beep: a sine with a touch of its octave, quick to start and to end.
    Sound s;
    const double length = 0.1;
    s.samples.resize(static_cast<size_t>(length * SampleRate));
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = double(i) / SampleRate;
        double amp = Envelope(t, 0, 0.006, length, 0.05);
        double w = 2 * M_PI * 988 * t;
        s.samples[i] = static_cast<float>(amp * (std::sin(w) + 0.18 * std::sin(2 * w)));
    }
    return s;
}

Sound Tick() {
    // A soft wooden tick: a short burst of noise through a high resonance, gone within
    // 40 ms, so that it marks the step without calling for attention.
    Sound s;
    const double length = 0.04;
    s.samples.resize(static_cast<size_t>(length * SampleRate));
    Noise noise(2727);
    Resonator band;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = double(i) / SampleRate;
        double amp = std::min(1.0, t / 0.0005) * std::exp(-t / 0.006);
        float y = band.Step(noise.Next(), 2400, 500);
        s.samples[i] = static_cast<float>(amp * y);
    }
    return s;
}

}  // namespace assetgen
