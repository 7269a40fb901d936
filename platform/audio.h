// The sound output seam: one 44100 Hz stereo 16-bit output whose callback the platform runs.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

constexpr int kAudioDeviceRate = 44100;

// Fills out with frames interleaved stereo frames. Runs on the platform's audio
// thread (a test's pulled device runs it on the thread that pulls), always with the
// device lock held.
using AudioCallback = void (*)(int16_t* out, int frames);

// Opens the default output and starts calling callback. False when there is no
// sound output (no audio system, no card, or a test made it unavailable);
// then nothing else needs calling.
bool OpenAudioDevice(AudioCallback callback);
// While the device lock is held the callback is not running. Not re-entrant: a
// holder must not take it again.
void LockAudioDevice();
void UnlockAudioDevice();
// When this returns the callback is not running and will not run again.
void CloseAudioDevice();
