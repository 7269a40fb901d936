// Many music objects opened, started and destroyed while another thread pulls the mixer: for ThreadSanitizer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/sound/sound.h"
#include "platform/test/test_host.h"
#include "tests/sound/sound_fixtures.h"

using namespace SoundFixtures;

TEST(MusicStress, OpenPlayAndDestroyWhileTheMixerRuns) {
    const char* asked = std::getenv("KIPOLO_STRESS_CYCLES");
    const int cycles = asked != nullptr ? std::atoi(asked) : 1000;
    const std::string path = WriteTempFile("stress.ogg", EncodeOgg(2, 44100, Tone(2, 44100, 20000, 440, 9000)));
    const std::string effectPath = WriteTempFile("stress.wav", WaveImage16(1, 22050, Tone(1, 22050, 500, 900, 9000)));

    // The audio thread of a real device, at several times its pace.
    std::atomic<bool> pulling{true};
    std::atomic<long> framesPulled{0};
    std::thread puller([&] {
        int16_t out[2 * 256];
        while (pulling) {
            TestHost::PullAudio(out, 256);
            framesPulled += 256;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    const int threads = ThreadCount();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SoundSample* effect = new SoundSample();
        ASSERT_TRUE(effect->LoadSample(effectPath.c_str(), 200, cycle % 2 == 0, 2)) << "cycle " << cycle;
        effect->Play();
        SoundSample* music = new SoundSample();
        ASSERT_TRUE(music->OpenMusic(path.c_str())) << "cycle " << cycle;
        music->PlayMusic(true);
        music->SetVolume(60);
        // Destroy at a different point of the worker's pass each time.
        std::this_thread::sleep_for(std::chrono::microseconds((cycle * 373) % 3000));
        EXPECT_TRUE(music->IsPlaying());
        if (cycle % 3 == 0) music->PlayMusic(cycle % 2 == 0);
        effect->SetVolume(cycle % 101);
        delete music;
        delete effect;
    }
    pulling = false;
    puller.join();
    EXPECT_EQ(ThreadCountExpecting(threads - 1), threads - 1) << "every worker has ended, and the puller";
    EXPECT_GT(framesPulled.load(), 0);
}
