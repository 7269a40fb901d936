// The test backend's sound device: no hardware, the test pulls the mixer by hand on its own thread.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/audio.h"
#include "platform/test/test_host.h"
#include "platform/worker.h"

namespace {

std::atomic<bool> AudioAvailable{true};

// Held by PullAudio while the callback runs, as SDL holds its own around the callback
// of a real device.
std::mutex DeviceLock;
// Guarded by DeviceLock; null while the device is closed.
AudioCallback Callback = nullptr;

}  // namespace

bool OpenAudioDevice(AudioCallback callback) {
    if (!AudioAvailable) return false;
    std::lock_guard<std::mutex> hold(DeviceLock);
    Callback = callback;
    return true;
}

void LockAudioDevice() { DeviceLock.lock(); }

void UnlockAudioDevice() { DeviceLock.unlock(); }

void CloseAudioDevice() {
    std::lock_guard<std::mutex> hold(DeviceLock);
    Callback = nullptr;
}

namespace TestHost {

void PullAudio(int16_t* out, int frames) {
    if (frames <= 0) return;
    {
        std::lock_guard<std::mutex> hold(DeviceLock);
        if (Callback)
            Callback(out, frames);
        else
            std::memset(out, 0, sizeof(int16_t) * 2 * size_t(frames));
    }
    Platform::RunSharedWorkerPasses();
}

void SetAudioAvailable(bool available) { AudioAvailable = available; }

}  // namespace TestHost
