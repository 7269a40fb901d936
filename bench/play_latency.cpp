// Play to first sample on the device the program opens: a click played from its start, timed until the mixer hands out its first frame.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/play_latency.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/sound/sound_local.h"

struct PlayLatencyProbe::Parts {
    SoundSample deviceUser;
    SoundBuffer* click = nullptr;
    AutoResetEvent handedOut;
    int phase = 0;
};

PlayLatencyProbe::PlayLatencyProbe() : parts(std::make_unique<Parts>()) {
    const WaveFormat format = {1, 2, 44100, 44100 * 4, 4, 16, 0};
    parts->click = CreateSoundBuffer(&format, 8192, true);
    if (parts->click == nullptr) return;
    uint32_t bytes = 0;
    uint8_t* data = parts->click->LockAll(&bytes);
    std::fill(data, data + bytes, uint8_t(0x40));
    parts->click->Unlock();
    const NotifyPosition atStart = {0, &parts->handedOut};
    parts->click->QueryNotify()->SetNotificationPositions(1, &atStart);
}

PlayLatencyProbe::~PlayLatencyProbe() {
    if (parts->click == nullptr) return;
    parts->click->Stop();
    parts->click->QueryNotify()->Release();
    parts->click->Release();
}

bool PlayLatencyProbe::Ready() const { return parts->click != nullptr; }

double PlayLatencyProbe::PlayOnce() {
    using Clock = std::chrono::steady_clock;
    SoundBuffer* click = parts->click;
    click->Stop();
    click->SetCurrentPosition(0);
    parts->handedOut.Wait(0);
    // Play at every point of a period of 512 frames in turn.
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + (parts->phase++ * 1237) % 11610));
    const auto start = Clock::now();
    click->Play(true);
    parts->handedOut.Wait(1000);
    return std::chrono::duration<double>(Clock::now() - start).count();
}
