// Sound output on SDL2 audio.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio.h"

#include <SDL.h>

#include "platform/worker.h"

namespace {

constexpr int kDeviceFrames = 512;

// The callback of the open device, or null. Written only with the device closed or
// with its lock held.
AudioCallback Callback = nullptr;

// The SDL device, or 0 while none is open.
SDL_AudioDeviceID Device = 0;

// SDL holds its device lock around this. The passes of a worker that shares this thread
// take the lock again; that happens only on a system of one thread, where the lock
// holds nothing back.
void SdlCallback(void*, Uint8* stream, int bytes) {
    Callback(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
    Platform::RunSharedWorkerPasses();
}

}  // namespace

bool OpenAudioDevice(AudioCallback callback) {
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
    if (Device != 0) SDL_LockAudioDevice(Device);
}

void UnlockAudioDevice() {
    if (Device != 0) SDL_UnlockAudioDevice(Device);
}

void CloseAudioDevice() {
    if (Device == 0) return;
    SDL_CloseAudioDevice(Device);
    Device = 0;
    Callback = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
