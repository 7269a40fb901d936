// Fuzz target: a music file through SoundSample::OpenMusic and PlayMusic, its halves refilled by the worker as the mixer is pulled.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "platform/test/test_host.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/sound/device_watch.h"

namespace {

// A quarter of a 44100 Hz stereo half: each refill is awaited while the play position
// is still well before the half being refilled.
constexpr int ChunkFrames = 1024;
// About two seconds of output: a few refills even for 8000 Hz mono, whose halves
// last about a second.
constexpr int MaxChunks = 96;
constexpr int Refills = 6;

// Pulls the device until the worker has finished Refills refills, or the output
// bound is reached. After each pull that set an event, waits (bounded) for its
// refill, so that decoding keeps pace with the play position as with a real device.
void PullWithRefills() {
    StreamWatch start = ReadStreamWatch();
    for (int chunk = 0; chunk < MaxChunks; ++chunk) {
        StreamWatch before = ReadStreamWatch();
        if (before.refillsDone - start.refillsDone >= Refills) return;
        PullFrames(ChunkFrames);
        if (ReadStreamWatch().eventsSet == before.eventsSet) continue;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (ReadStreamWatch().refillsDone == before.refillsDone &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnableFuzzHost();
    std::string path = WriteInputFile("input.ogg", data, size);
    {
        SoundSample music;
        if (music.OpenMusic(path.c_str())) {
            // Both ends of a stream: odd-sized inputs loop back to the start, even-sized
            // ones stop at their end.
            music.PlayMusic(size % 2 == 1);
            music.SetVolume(60);
            PullWithRefills();
        }
    }
    // The "not an OGG file" message box is recorded for each such input.
    TestHost::TakeMessages();
    return 0;
}
