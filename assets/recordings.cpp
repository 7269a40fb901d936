// The animal voices cut from recordings: the call is found on a 1 ms grid of loudness, resampled by windowed sinc.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/recordings.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

constexpr double ShortestCall = 0.4, LongestCall = 1.6;  // seconds, margins included
constexpr int SmoothingMs = 20;   // loudness window that finds the runs of sound
constexpr int EdgeMs = 5;         // finer window that places a run's ends
constexpr int MarginMs = 5;       // silence kept either side, under the fades
constexpr int QuietestMs = 50;    // the stretch whose level is taken as the recording's silence
constexpr double FadeSeconds = 0.005;
// Levels between the silence and the loudest moment: a run of sound is what rises above Core
// somewhere and stays above Edge around it, so a call keeps its soft start and its decay.
constexpr double Core = 0.4, Edge = 0.1;
constexpr double DeepestSilenceDb = 60;  // below the loudest; digital silence counts as this
constexpr double LeastContrastDb = 15;   // a call stands this far above the silence, or is none

double Db(double power) { return 10 * std::log10(std::max(power, 1e-20)); }

// Mean powers of 1 ms blocks, with prefix sums for the mean over any range of blocks.
class BlockPowers {
public:
    BlockPowers(const Recording& r) : blockFrames(std::max(1, r.rate / 1000)), frames(r.sound.Frames()) {
        sums.push_back(0);
        for (size_t start = 0; start < frames; start += blockFrames) {
            size_t end = std::min(frames, start + blockFrames);
            double sum = 0;
            for (size_t i = start; i < end; ++i) sum += double(r.sound.samples[i]) * r.sound.samples[i];
            sums.push_back(sums.back() + sum / (end - start));
        }
    }
    long Count() const { return static_cast<long>(sums.size()) - 1; }
    // Mean power of the blocks [from, to), clipped to the recording.
    double Mean(long from, long to) const {
        from = std::clamp(from, 0L, Count());
        to = std::clamp(to, 0L, Count());
        return to > from ? (sums[to] - sums[from]) / (to - from) : 0;
    }
    double Sum(long from, long to) const { return sums[to] - sums[from]; }
    size_t Frame(long block) const { return std::min(frames, static_cast<size_t>(block) * blockFrames); }

private:
    size_t blockFrames;
    size_t frames;
    std::vector<double> sums;
};

struct Run {
    long first, last;  // blocks [first, last)
};

// Runs of sound in block order, each placed to within EdgeMs of where it rises above and
// falls below the Edge level.
std::vector<Run> FindRuns(const BlockPowers& p) {
    const long n = p.Count();
    std::vector<double> level(n);
    for (long k = 0; k < n; ++k) level[k] = Db(p.Mean(k - SmoothingMs / 2, k + SmoothingMs / 2));
    const double loudest = *std::max_element(level.begin(), level.end());
    double quietest = Db(p.Mean(0, n));
    for (long k = 0; k + QuietestMs <= n; ++k) quietest = std::min(quietest, Db(p.Mean(k, k + QuietestMs)));
    const double silence = std::max(quietest, loudest - DeepestSilenceDb);
    if (loudest - silence < LeastContrastDb) return {};
    const double core = silence + Core * (loudest - silence), edge = silence + Edge * (loudest - silence);

    std::vector<Run> runs;
    for (long k = 0; k < n;) {
        if (level[k] <= core) {
            ++k;
            continue;
        }
        long first = k, last = k;
        while (last < n && level[last] > core) ++last;
        while (first > 0 && level[first - 1] > edge) --first;
        while (last < n && level[last] > edge) ++last;
        k = last;
        // The smoothed level leads the sound by half its window at each end; the finer
        // window finds where the sound itself begins and ends.
        // A dip of the smoothed level below Edge is a silence of about its window, enough to
        // part two calls: a run never reaches back into the one before.
        long from = std::max(runs.empty() ? 0L : runs.back().last, first - SmoothingMs / 2);
        long to = std::min(n, last + SmoothingMs / 2);
        while (from < to && Db(p.Mean(from, from + EdgeMs)) <= edge) ++from;
        while (to > from && Db(p.Mean(to - EdgeMs, to)) <= edge) --to;
        if (to > from) runs.push_back({from, to});
    }
    return runs;
}

// Blackman-Harris window over x in [-1, 1].
double Window(double x) {
    const double u = M_PI * (x + 1);
    return 0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
}

double Sinc(double x) { return x == 0 ? 1 : std::sin(M_PI * x) / (M_PI * x); }

}  // namespace

std::optional<Recording> DecodeRecording(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    Recording r;
    r.rate = static_cast<int>(ov_info(&file, -1)->rate);
    bool ok = r.rate > 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0 || ov_info(&file, section)->rate != r.rate) {
            ok = false;
            break;
        }
        const int channels = ov_info(&file, section)->channels;
        for (long i = 0; i < n; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            r.sound.samples.push_back(sum / channels);
        }
    }
    ov_clear(&file);
    if (!ok || r.sound.samples.empty()) return std::nullopt;
    return r;
}

std::optional<CallSpan> FindCall(const Recording& r) {
    if (r.rate <= 0 || r.sound.samples.empty()) return std::nullopt;
    const BlockPowers p(r);
    const std::vector<Run> runs = FindRuns(p);
    // Fewer runs first: a single call wins over a group whenever one is long enough.
    for (size_t count = 1; count <= runs.size(); ++count) {
        std::optional<CallSpan> best;
        double bestEnergy = -1;
        for (size_t i = 0; i + count <= runs.size(); ++i) {
            const Run& first = runs[i];
            const Run& last = runs[i + count - 1];
            long before = i > 0 ? runs[i - 1].last : 0;
            long after = i + count < runs.size() ? runs[i + count].first : p.Count();
            CallSpan span{p.Frame(std::max(before, first.first - MarginMs)),
                          p.Frame(std::min(after, last.last + MarginMs))};
            double seconds = double(span.last - span.first) / r.rate;
            double energy = p.Sum(first.first, last.last);
            if (seconds >= ShortestCall && seconds <= LongestCall && energy > bestEnergy) {
                best = span;
                bestEnergy = energy;
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

Sound Resample(const Sound& mono, int fromRate, int toRate) {
    if (fromRate == toRate) return mono;
    // The pass band ends a little below the lower of the two Nyquist frequencies, so that
    // nothing folds back when the rate falls.
    const double cutoff = 0.95 * std::min(1.0, double(toRate) / fromRate);  // of the input's Nyquist
    // Long enough that the band from the cutoff to the stop band is about a kilohertz.
    const int zeroCrossings = 64;
    const double halfWidth = zeroCrossings / cutoff;  // input samples either side
    const long inFrames = static_cast<long>(mono.samples.size());
    const size_t outFrames = static_cast<size_t>((int64_t(inFrames) * toRate + fromRate / 2) / fromRate);
    Sound out;
    out.samples.resize(outFrames);
    for (size_t n = 0; n < outFrames; ++n) {
        const double t = double(int64_t(n) * fromRate) / toRate;
        const long lo = std::max(0L, static_cast<long>(std::ceil(t - halfWidth)));
        const long hi = std::min(inFrames - 1, static_cast<long>(std::floor(t + halfWidth)));
        double acc = 0;
        for (long k = lo; k <= hi; ++k) {
            const double x = t - k;
            acc += mono.samples[k] * cutoff * Sinc(cutoff * x) * Window(x / halfWidth);
        }
        out.samples[n] = static_cast<float>(acc);
    }
    return out;
}

std::optional<Voice> CutVoice(const Recording& r) {
    std::optional<CallSpan> span = FindCall(r);
    if (!span) return std::nullopt;
    Sound call;
    call.samples.assign(r.sound.samples.begin() + span->first, r.sound.samples.begin() + span->last);
    Voice v{Resample(call, r.rate, SampleRate), double(span->first) / r.rate, double(span->last) / r.rate};
    FadeEdges(v.sound, FadeSeconds, FadeSeconds);
    return v;
}

}  // namespace assetgen
