// Sound test fixtures on the test backend's pulled device: frames pulled by hand, music started as the screens start it, a stream pulled in step with its worker.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"
#include "platform/test/test_host.h"
#include "tests/sound/sound_fixtures.h"

namespace SoundFixtures {

Pcm Pull(int frames) {
    Pcm out(size_t(frames) * 2);
    TestHost::PullAudio(out.data(), frames);
    return out;
}

void StartStreamWatch() { ResetStreamWatch(); }

std::unique_ptr<SoundSample> StartMusic(const std::string& path, bool loop) {
    auto music = std::make_unique<SoundSample>();
    EXPECT_TRUE(music->OpenMusic(path.c_str()));
    music->PlayMusic(loop);
    music->SetVolume(100);
    StartStreamWatch();
    return music;
}

Pcm PullStream(int frames) {
    constexpr int kStep = 512;
    Pcm out;
    out.reserve(size_t(frames) * 2);
    for (int done = 0; done < frames; done += kStep) {
        const Pcm part = Pull(std::min(kStep, frames - done));
        out.insert(out.end(), part.begin(), part.end());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const StreamWatch watch = ReadStreamWatch();
            if (watch.refillsDone >= watch.eventsSet) break;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the music worker refilled " << watch.refillsDone << " halves of the "
                              << watch.eventsSet << " announced, after 10 s";
                return out;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    return out;
}

}  // namespace SoundFixtures
