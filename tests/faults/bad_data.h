// Damaged copies of the generated data folder, made in a folder of the test's own.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

enum class Damage {
    Missing,   // no data folder at all
    Empty,     // every file there, every one 0 bytes long
    Half,      // every file cut to half its length
    Random,    // every file replaced by random bytes of the same length
    Swapped,   // pictures hold the bytes of sounds and sounds those of pictures
    HugeTga,   // every TGA a header claiming 65535 x 65535 and a little data
    HugeWave,  // every sound a RIFF WAVE whose headers claim gigabytes
};

const char* DamageName(Damage damage);

// The RIFF WAVE image of HugeWave: 44100 Hz stereo 16-bit, RIFF and data sizes of
// 0xFFFFFFF0, followed by this many frames of a loud square wave.
constexpr int HugeWaveFrames = 4410;

// Replaces folder/data by a damaged copy of source (a data folder). Random bytes come
// from seed.
void MakeDamagedData(const std::string& source, const std::string& folder, Damage damage,
                     uint32_t seed);
