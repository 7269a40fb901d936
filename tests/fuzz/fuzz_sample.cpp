// Fuzz target: an effect file loaded whole by SoundSample::LoadSample, played on two instances and mixed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>

#include "engine/sound/sound.h"
#include "tests/fuzz/fuzz_support.h"

// The build names the input file: a name containing ".ogg" goes to the Vorbis
// decoder, any other to the WAVE chunk search.
#ifndef KIPOLO_FUZZ_SAMPLE_NAME
#error "KIPOLO_FUZZ_SAMPLE_NAME must name the input file"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnableFuzzHost();
    std::string path = WriteInputFile(KIPOLO_FUZZ_SAMPLE_NAME, data, size);
    SoundSample sample;
    if (!sample.LoadSample(path.c_str(), 200, true, 2)) return 0;
    sample.Play();
    PullFrames(2048);
    sample.SetVolume(50);
    sample.Play();
    PullFrames(2048);
    sample.Stop();
    return 0;
}
