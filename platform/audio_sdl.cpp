// Sound output on SDL2 audio, or a manual device that the test host pulls by hand.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/test_host.h"

namespace {

constexpr int kDeviceFrames = 512;

std::atomic<bool> AudioAvailable{true};

// The callback of the open device, or null. Written only with the device closed or
// with its lock held.
AudioCallback Callback = nullptr;

// The SDL device, or 0 while the manual device (test host) or none is open.
SDL_AudioDeviceID Device = 0;

// The manual device's lock: held by PullAudio while the callback runs, as SDL holds
// its own around the callback of a real device.
std::mutex ManualLock;
bool ManualOpen = false;

void SdlCallback(void*, Uint8* stream, int bytes) {
    Callback(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

}  // namespace

bool OpenAudioDevice(AudioCallback callback) {
    if (!AudioAvailable) return false;
    if (TestHost::IsEnabled()) {
        std::lock_guard<std::mutex> hold(ManualLock);
        Callback = callback;
        ManualOpen = true;
        return true;
    }
    // Audio starts on its own, never together with video, so that a broken sound
    // system leaves the game running silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = kAudioDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = SdlCallback;
    Callback = callback;
    // No allowed changes: SDL converts to whatever the hardware takes, so the
    // callback always sees 44100 Hz stereo 16-bit.
    SDL_AudioSpec obtained;
    Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (Device == 0) {
        Callback = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(Device, 0);
    return true;
}

void LockAudioDevice() {
    if (Device != 0)
        SDL_LockAudioDevice(Device);
    else
        ManualLock.lock();
}

void UnlockAudioDevice() {
    if (Device != 0)
        SDL_UnlockAudioDevice(Device);
    else
        ManualLock.unlock();
}

void CloseAudioDevice() {
    if (Device != 0) {
        SDL_CloseAudioDevice(Device);
        Device = 0;
        Callback = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    std::lock_guard<std::mutex> hold(ManualLock);
    ManualOpen = false;
    Callback = nullptr;
}

namespace TestHost {

void PullAudio(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> hold(ManualLock);
    if (ManualOpen)
        Callback(out, frames);
    else
        std::memset(out, 0, sizeof(int16_t) * 2 * size_t(frames));
}

void SetAudioAvailable(bool available) { AudioAvailable = available; }

}  // namespace TestHost
