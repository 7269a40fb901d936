// Sound benchmarks on the pulled device: the mixer's cost, LoadSample against one bare decoding pass, and a load that fails on its length.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "platform/test/test_host.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

namespace {

double ThreadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Nine looping voices at mixed rates and channel counts, 60 s of output pulled in
// device buffers of 512 frames; the figure is CPU time per second of audio.
void BM_MixNineVoices(benchmark::State& state) {
    struct Voice {
        int channels;
        int rate;
    } voices[9] = {{2, 44100}, {1, 22050}, {2, 48000}, {1, 11025}, {2, 32000},
                   {1, 8000},  {2, 16000}, {1, 96000}, {2, 24000}};
    std::vector<std::unique_ptr<SoundSample>> playing;
    for (const Voice& v : voices) {
        const std::string path = WriteTempFile("mix" + std::to_string(v.rate) + ".wav",
                                               WaveImage16(v.channels, v.rate, Tone(v.channels, v.rate, v.rate, 440, 3000)));
        playing.push_back(std::make_unique<SoundSample>());
        playing.back()->LoadSample(path.c_str(), 100, true, 1);
        playing.back()->Play();
    }
    constexpr int kSeconds = 60;
    int16_t out[2 * 512];
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (int done = 0; done < kSeconds * 44100; done += 512) TestHost::PullAudio(out, 512);
        cpu += ThreadCpuSeconds() - start;
        benchmark::DoNotOptimize(out);
    }
    const double perAudioSecond = cpu / (double(state.iterations()) * kSeconds);
    state.counters["cpu_ms_per_audio_s"] = perAudioSecond * 1e3;
    state.counters["core_percent"] = perAudioSecond * 100;
}
BENCHMARK(BM_MixNineVoices)->Iterations(3)->Unit(benchmark::kMillisecond);

// LoadSample of a 2 s effect (two decoding passes and one instance buffer) against
// one bare ov_read pass over the same file.
void BM_LoadSampleOverOneDecodePass(benchmark::State& state) {
    Pcm pcm = Tone(2, 44100, 2 * 44100, 660, 8000);
    uint32_t noise = 12345;
    for (int16_t& s : pcm) {
        noise = noise * 1103515245 + 12345;
        s = int16_t(s + int((noise >> 16) & 0x7FF) - 1024);
    }
    const std::string path = WriteTempFile("effect2s.ogg", EncodeOgg(2, 44100, pcm));
    using Clock = std::chrono::steady_clock;
    double loadSeconds = 0, passSeconds = 0;
    char chunk[16384];
    for (auto _ : state) {
        auto start = Clock::now();
        {
            SoundSample sound;
            benchmark::DoNotOptimize(sound.LoadSample(path.c_str(), 100, false, 1));
        }
        loadSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        start = Clock::now();
        OggVorbis_File decoder;
        ov_fopen(path.c_str(), &decoder);
        int bitstream = 0;
        while (ov_read(&decoder, chunk, sizeof chunk, 0, 2, 1, &bitstream) > 0) benchmark::ClobberMemory();
        ov_clear(&decoder);
        passSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["load_ms"] = loadSeconds / double(state.iterations()) * 1e3;
    state.counters["one_pass_ms"] = passSeconds / double(state.iterations()) * 1e3;
    state.counters["ratio"] = loadSeconds / passSeconds;
}
BENCHMARK(BM_LoadSampleOverOneDecodePass)->Iterations(50)->Unit(benchmark::kMillisecond);

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// LoadSample of an OGG file of silence one frame longer than the largest buffer (a
// file of 140 KB, 256 MiB decoded): the load fails, and the figures are its time and
// how far it raised the process's peak resident memory.
void BM_LoadSoundLongerThanTheLargestBuffer(benchmark::State& state) {
    const std::string path =
        WriteTempFile("longer.ogg", EncodeSilenceOgg(2, 44100, MaxBufferBytes / 4 + 1));
    const long peakBefore = PeakResidentKilobytes();
    for (auto _ : state) {
        SoundSample sound;
        benchmark::DoNotOptimize(sound.LoadSample(path.c_str(), 100, false, 1));
    }
    state.counters["peak_growth_mb"] = double(PeakResidentKilobytes() - peakBefore) / 1024;
}
BENCHMARK(BM_LoadSoundLongerThanTheLargestBuffer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TestHost::Enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
