// The sound device's stream watch and master volumes, as tests and benchmarks read and set them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "engine/sound/sound_local.h"
#include "platform/machine.h"

// Under the device lock, as the device itself counts.
inline StreamWatch ReadStreamWatch() {
    Platform::LockAudioDevice();
    const StreamWatch watch = DeviceStreamWatch;
    Platform::UnlockAudioDevice();
    return watch;
}

inline void ResetStreamWatch() {
    Platform::LockAudioDevice();
    DeviceStreamWatch = StreamWatch();
    Platform::UnlockAudioDevice();
}

// Percent, kept within 0..100.
inline void SetMasterVolumes(int sfxPercent, int musicPercent) {
    SfxMaster = std::clamp(sfxPercent, 0, 100);
    MusicMaster = std::clamp(musicPercent, 0, 100);
}
