// Sounds as float samples, their loudness, and the OGG Vorbis writer.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int SampleRate = 44100;

struct Sound {
    int channels = 1;
    std::vector<float> samples;  // interleaved, full scale is 1.0
    size_t Frames() const { return samples.size() / channels; }
};

double PeakDb(const Sound& s);
double RmsDb(const Sound& s);
// Scales so that the highest peak sits at `peakDb` dBFS.
void NormalisePeak(Sound& s, double peakDb);
// Scales to `rmsDb` dBFS RMS, then bends peaks above `ceilingDb` softly under it.
void NormaliseRms(Sound& s, double rmsDb, double ceilingDb);
// Fades the last `seconds` linearly to silence, and the first `attack` seconds in.
void FadeEdges(Sound& s, double attack, double seconds);
// Drops trailing frames quieter than `floorDb`.
void TrimTail(Sound& s, double floorDb);
Sound ToMono(const Sound& s);

// Vorbis VBR at `quality` (0..1); the stream serial is fixed so that the bytes repeat.
bool WriteOgg(const std::string& path, const Sound& s, float quality, uint32_t serial);
// RIFF WAVE, 16-bit PCM at SampleRate, for the sounds the program loads as they are.
bool WriteWave(const std::string& path, const Sound& s);

}  // namespace assetgen
