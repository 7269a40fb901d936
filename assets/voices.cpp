// The animal voices by formant synthesis: a harmonic source and noise through three gliding formants.
#include "assets/sounds.h"
#include "assets/synthesis.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// The state of the voice at one instant.
struct Frame {
    double f0 = 100;      // pitch of the harmonic source, Hz
    double amp = 0;       // 0..1
    double noise = 0;     // share of noise in the source, 0..1
    double f[3] = {500, 1500, 2500};
    double bw[3] = {80, 120, 160};
};

// Runs the source and the cascade of formants for `length` seconds; params(t) gives each frame.
// `tilt` is the fall of the harmonics (1 bright .. 2 dull).
template <typename Params>
Sound Speak(double length, uint32_t seed, double tilt, Params params) {
    Sound s;
    s.samples.resize(static_cast<size_t>(length * SampleRate));
    Noise noise(seed);
    Resonator r[3];
    double phase = 0;
    float lastOut = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = double(i) / SampleRate;
        Frame fr = params(t);
        phase = std::fmod(phase + 2 * M_PI * fr.f0 / SampleRate, 2 * M_PI);
        // Harmonics by the recurrence sin(k p) = 2 cos(p) sin((k-1) p) - sin((k-2) p).
        int count = std::max(1, static_cast<int>(7000 / fr.f0));
        double c2 = 2 * std::cos(phase), prev = 0, cur = std::sin(phase), voiced = 0;
        for (int k = 1; k <= count; ++k) {
            voiced += cur / std::pow(k, tilt);
            double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        double x = voiced * 0.5 * (1 - fr.noise) + noise.Next() * fr.noise;
        float y = static_cast<float>(x);
        for (int k = 0; k < 3; ++k) y = r[k].Step(y, fr.f[k], fr.bw[k]);
        // Radiation from the mouth: a first difference, which lifts the highs by 6 dB an octave.
        float radiated = y - lastOut;
        lastOut = y;
        s.samples[i] = static_cast<float>(radiated * fr.amp);
    }
    return s;
}

// A slowly wandering value in -1..1 for pitch jitter, the same on every run.
double Wander(double t, double rate) {
    return 0.6 * std::sin(2 * M_PI * rate * t) + 0.4 * std::sin(2 * M_PI * rate * 2.37 * t + 1.3);
}

}  // namespace

Sound DogVoice() {
    // "Woof woof woof": three short bursts, each a noisy onset and a pitch falling fast,
    // dying away quickly, through wide formants.
    const double starts[] = {0.0, 0.27, 0.54};
    return Speak(0.78, 11, 1.1, [&](double t) {
        Frame fr;
        int bark = t < starts[1] ? 0 : (t < starts[2] ? 1 : 2);
        double tau = t - starts[bark], lower = 1.0 - 0.05 * bark;
        fr.f0 = Lerp(540, 310, tau / 0.12) * lower;
        fr.amp = Envelope(tau, 0, 0.005, 0.2, 0.1) * std::exp(-tau / 0.09);
        fr.noise = Lerp(0.8, 0.35, tau / 0.04);
        fr.f[0] = Lerp(900, 500, tau / 0.12);
        fr.f[1] = Lerp(1700, 1100, tau / 0.12);
        fr.f[2] = 2800;
        fr.bw[0] = 170;
        fr.bw[1] = 230;
        fr.bw[2] = 330;
        return fr;
    });
}

Sound PigVoice() {
    // "Oink oink oink": three nasal grunts, low and rough, each rising and falling, pulsed at 35 Hz.
    const double starts[] = {0.0, 0.26, 0.52};
    return Speak(0.8, 22, 1.3, [&](double t) {
        Frame fr;
        int grunt = t < starts[1] ? 0 : (t < starts[2] ? 1 : 2);
        double tau = t - starts[grunt];
        fr.f0 = (125 + 70 * std::sin(M_PI * std::min(1.0, tau / 0.2))) * (1 + 0.08 * Wander(t, 31));
        fr.amp = Envelope(tau, 0, 0.02, 0.21, 0.08) * (0.6 + 0.4 * std::sin(2 * M_PI * 35 * tau));
        fr.noise = 0.22;
        fr.f[0] = 330;
        fr.f[1] = 1050;
        fr.f[2] = 2300;
        fr.bw[0] = 60;
        fr.bw[1] = 90;
        fr.bw[2] = 140;
        return fr;
    });
}

Sound FrogVoice() {
    // "Ribbit ribbit": a slow pulse train (about 50 pulses a second) through bright formants,
    // chopped at 20 Hz into a rasp.
    const double starts[] = {0.0, 0.45};
    return Speak(0.9, 33, 1.0, [&](double t) {
        Frame fr;
        int croak = t < starts[1] ? 0 : 1;
        double tau = t - starts[croak];
        fr.f0 = Lerp(46, 62, tau / 0.3);
        double chop = 0.5 + 0.5 * std::cos(2 * M_PI * 20 * tau);
        fr.amp = Envelope(tau, 0, 0.015, 0.33, 0.08) * (0.35 + 0.65 * chop * chop);
        fr.noise = 0.12;
        fr.f[0] = 650;
        fr.f[1] = 1500;
        fr.f[2] = 2600;
        fr.bw[0] = 70;
        fr.bw[1] = 110;
        fr.bw[2] = 160;
        return fr;
    });
}

Sound CowVoice() {
    // "Mooo": a long, low glide up and down; the mouth opens from a hummed "m" to "oo".
    return Speak(1.55, 44, 1.45, [](double t) {
        Frame fr;
        fr.f0 = (t < 0.5 ? Lerp(98, 138, t / 0.5) : Lerp(138, 86, (t - 0.5) / 0.95)) * (1 + 0.01 * Wander(t, 5));
        fr.amp = Envelope(t, 0, 0.22, 1.55, 0.4) * Lerp(0.45, 1.0, (t - 0.05) / 0.2);
        fr.noise = 0.06;
        double open = (t - 0.08) / 0.45;
        fr.f[0] = Lerp(260, 560, open);
        fr.f[1] = Lerp(640, 900, open);
        fr.f[2] = 2350;
        fr.bw[0] = 70;
        fr.bw[1] = 100;
        fr.bw[2] = 170;
        return fr;
    });
}

Sound SheepVoice() {
    // "Baaa": a bleat with a strong 7.5 Hz vibrato and tremolo on an open "a", lips opening fast.
    return Speak(0.95, 55, 1.15, [](double t) {
        Frame fr;
        double wobble = std::sin(2 * M_PI * 7.5 * t);
        fr.f0 = Lerp(345, 300, t / 0.9) * (1 + 0.07 * wobble);
        fr.amp = Envelope(t, 0, 0.035, 0.95, 0.32) * (0.78 + 0.22 * std::sin(2 * M_PI * 7.5 * t + 0.6));
        fr.noise = 0.1;
        double open = t / 0.06;
        fr.f[0] = Lerp(350, 820, open);
        fr.f[1] = Lerp(1200, 1750, open);
        fr.f[2] = 2750;
        fr.bw[0] = 90;
        fr.bw[1] = 120;
        fr.bw[2] = 180;
        return fr;
    });
}

}  // namespace assetgen
