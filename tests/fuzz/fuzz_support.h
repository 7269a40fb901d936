// What the fuzz targets share: the test host for sound, input bytes as a file the loaders can open, the mixer pulled by hand.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The test host, enabled once per process: a pulled sound device, recorded message
// boxes. Call it before the first SoundSample.
void EnableFuzzHost();

// Writes the input into a file of this name in the process's own scratch folder and
// answers its path. The same name is overwritten by the next input; the folder goes
// when the process ends.
std::string WriteInputFile(const char* name, const uint8_t* data, size_t size);

// Runs the mixer for this many device frames, the output thrown away.
void PullFrames(int frames);
