// The shared sound device and its software buffers, events and stream watch.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/sound/sound_local.h"
#include "platform/machine.h"

namespace {

constexpr uint32_t MinBufferBytes = 4;

// Main thread only: the device lives from the first user to the last.
int DeviceUsers = 0;
bool DeviceOpen = false;

// Guarded by the device lock: the buffers the mixer sees.
std::vector<MixVoice*> Voices;

class DeviceLock {
public:
    DeviceLock() { Platform::LockAudioDevice(); }
    ~DeviceLock() { Platform::UnlockAudioDevice(); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
};

// Runs with the device lock held, on the audio thread.
void DeviceCallback(int16_t* out, int frames) {
    DeviceStreamWatch.eventsSet += MixVoices(Voices.data(), Voices.size(), out, frames);
}

bool FormatAccepted(const WaveFormat& format) {
    if (format.formatTag != WaveFormatPcm) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.samplesPerSec < 4000 || format.samplesPerSec > 192000) return false;
    return format.blockAlign == format.channels * format.bitsPerSample / 8;
}

}  // namespace

StreamWatch DeviceStreamWatch;

void AutoResetEvent::Set() {
    {
        std::lock_guard<std::mutex> hold(lock);
        signalled = true;
    }
    changed.notify_one();
}

bool AutoResetEvent::Wait(int milliseconds) {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return signalled; });
    const bool taken = signalled;
    signalled = false;
    return taken;
}

void AddDeviceUser() {
    ++DeviceUsers;
    // There is no window to cooperate with and no speaker set-up: the output is
    // always stereo, so opening it is all there is.
    if (!DeviceOpen) DeviceOpen = Platform::OpenAudioDevice(DeviceCallback);
}

void RemoveDeviceUser() {
    --DeviceUsers;
    if (DeviceUsers == 0 && DeviceOpen) {
        Platform::CloseAudioDevice();
        DeviceOpen = false;
    }
}

SoundBuffer* CreateSoundBuffer(const WaveFormat* format, int bytes, bool withNotify) {
    if (!DeviceOpen || format == nullptr) return nullptr;
    // The record may sit unaligned inside a file image.
    WaveFormat accepted;
    std::memcpy(&accepted, format, sizeof accepted);
    if (!FormatAccepted(accepted)) return nullptr;
    if (bytes < int(MinBufferBytes) || uint32_t(bytes) > MaxBufferBytes) return nullptr;
    SoundBuffer* buffer = nullptr;
    try {
        buffer = new SoundBuffer(accepted, uint32_t(bytes), withNotify);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    DeviceLock hold;
    Voices.push_back(&buffer->voice);
    return buffer;
}

SoundBuffer::SoundBuffer(const WaveFormat& format, uint32_t bytes, bool withNotify)
    : memory(bytes, 0), withNotify(withNotify) {
    voice.data = memory.data();
    voice.bytes = bytes;
    voice.channels = format.channels;
    voice.bitsPerSample = format.bitsPerSample;
    voice.blockAlign = format.blockAlign;
    voice.frames = bytes / format.blockAlign;
    voice.step = ((uint64_t(format.samplesPerSec) << 32) + Platform::AudioDeviceRate / 2) / Platform::AudioDeviceRate;
}

uint8_t* SoundBuffer::Lock(uint32_t offset, uint32_t bytes) {
    DeviceLock hold;
    if (voice.locked || bytes == 0 || offset >= voice.bytes || bytes > voice.bytes - offset)
        return nullptr;
    voice.locked = true;
    voice.lockStart = offset;
    voice.lockEnd = offset + bytes;
    const bool refill = withNotify && bytes < voice.bytes;
    if (refill && voice.playing) {
        const uint32_t playByte = uint32_t(voice.position >> 32) * voice.blockAlign;
        if (playByte >= voice.lockStart && playByte < voice.lockEnd)
            ++DeviceStreamWatch.lateRefills;
        else
            DeviceStreamWatch.leastLeadBytes = std::min(DeviceStreamWatch.leastLeadBytes,
                                            (voice.lockStart + voice.bytes - playByte) % voice.bytes);
    }
    return memory.data() + offset;
}

uint8_t* SoundBuffer::LockAll(uint32_t* bytes) {
    *bytes = voice.bytes;
    return Lock(0, voice.bytes);
}

void SoundBuffer::Unlock() {
    DeviceLock hold;
    if (!voice.locked) return;
    voice.locked = false;
    if (withNotify && voice.lockEnd - voice.lockStart < voice.bytes) ++DeviceStreamWatch.refillsDone;
}

bool SoundBuffer::Play(bool looping) {
    DeviceLock hold;
    if (!voice.playing) voice.entering = true;
    voice.playing = true;
    voice.looping = looping;
    return true;
}

void SoundBuffer::Stop() {
    DeviceLock hold;
    voice.playing = false;
}

void SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    if (byteOffset >= voice.frames * uint32_t(voice.blockAlign)) return;
    DeviceLock hold;
    voice.position = uint64_t(byteOffset / voice.blockAlign) << 32;
    voice.entering = true;
}

void SoundBuffer::SetVolume(int32_t attenuation) {
    attenuation = std::clamp(attenuation, int32_t(-10000), int32_t(0));
    const float gain = std::pow(10.0f, float(attenuation) / 2000.0f);
    DeviceLock hold;
    voice.gain = gain;
}

uint32_t SoundBuffer::GetStatus() {
    DeviceLock hold;
    if (!voice.playing) return 0;
    return voice.looping ? BufferPlaying | BufferLooping : BufferPlaying;
}

bool SoundBuffer::Restore() { return true; }

void SoundBuffer::Release() {
    {
        DeviceLock hold;
        Voices.erase(std::find(Voices.begin(), Voices.end(), &voice));
    }
    delete this;
}

BufferNotify* SoundBuffer::QueryNotify() { return withNotify ? &notifyPart : nullptr; }

bool BufferNotify::SetNotificationPositions(int count, const NotifyPosition* positions) {
    MixVoice& voice = owner->voice;
    DeviceLock hold;
    if (voice.playing || count < 0) return false;
    for (int i = 0; i < count; ++i)
        if (positions[i].event == nullptr || positions[i].offset / voice.blockAlign >= voice.frames)
            return false;
    voice.notifications.assign(positions, positions + count);
    return true;
}

void BufferNotify::Release() {
    DeviceLock hold;
    owner->voice.notifications.clear();
}

