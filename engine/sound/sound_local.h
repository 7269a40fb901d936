// What the files of the sound module share: the device and its software buffers, events, the mixer, volumes and the memory data source.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/sound/sound.h"

constexpr uint16_t WaveFormatPcm = 1;

// The record of 16-bit PCM as vorbisfile decodes it, for a stream of these channels and rate.
inline WaveFormat Pcm16Format(int channels, long rate) {
    return WaveFormat{WaveFormatPcm, uint16_t(channels), uint32_t(rate), uint32_t(channels * rate * 2),
                      uint16_t(channels * 2), 16, 0};
}

// An auto-reset event: a Set is taken by exactly one Wait, now or later.
class AutoResetEvent {
public:
    void Set();
    // True when the event was set before the time ran out; it is then reset.
    bool Wait(int milliseconds);

private:
    std::mutex lock;
    std::condition_variable changed;
    bool signalled = false;
};

struct NotifyPosition {
    uint32_t offset;  // bytes from the start of the buffer
    AutoResetEvent* event;
};

// GetStatus bits.
constexpr uint32_t BufferPlaying = 0x1;
constexpr uint32_t BufferLooping = 0x4;

// What the mixer reads and advances for one buffer; guarded by the device lock.
struct MixVoice {
    const uint8_t* data = nullptr;
    uint32_t bytes = 0;
    uint32_t frames = 0;  // whole frames in data; a tail shorter than a frame is never played
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint16_t blockAlign = 2;
    uint64_t step = 0;      // buffer frames per device frame, 32.32 fixed point
    uint64_t position = 0;  // play position in frames, 32.32 fixed point
    float gain = 1.0f;
    bool playing = false;
    bool looping = false;
    // The frame at position has not been handed out since Play or SetCurrentPosition
    // put the play position there, so its notifications are still due.
    bool entering = false;
    std::vector<NotifyPosition> notifications;
    // A range [lockStart, lockEnd) of bytes being written by a lock holder: the mixer
    // plays it as silence and never reads it.
    bool locked = false;
    uint32_t lockStart = 0;
    uint32_t lockEnd = 0;
};

// Mixes every playing voice into out (frames interleaved stereo frames at the device
// rate): rate conversion by linear interpolation, gain, float sum, one clip. Stops
// one-shots after their last frame, wraps looping ones, sets the events of the
// notification positions reached or passed. Returns how many events it set.
uint64_t MixVoices(MixVoice* const* voices, size_t count, int16_t* out, int frames);

// The notification side of a buffer made with notifications; owned by the buffer.
class BufferNotify {
public:
    // Refused while the buffer plays or with an offset outside it.
    bool SetNotificationPositions(int count, const NotifyPosition* positions);
    // Drops the positions: once this returns the mixer sets none of their events.
    void Release();

private:
    friend class SoundBuffer;
    explicit BufferNotify(SoundBuffer* owner) : owner(owner) {}
    SoundBuffer* owner;
};

// A software buffer of the device. Its creator owns it and ends it with Release. Any
// thread may call it; each call holds the device lock briefly.
class SoundBuffer {
public:
    // Bytes at offset, which must lie inside the buffer; LockAll takes the whole
    // buffer. Null when the buffer is locked already. The locked bytes belong to the
    // caller until Unlock.
    uint8_t* Lock(uint32_t offset, uint32_t bytes);
    uint8_t* LockAll(uint32_t* bytes);
    void Unlock();
    // False when the buffer's memory was lost and must be restored and refilled;
    // this mixer never loses one.
    bool Play(bool looping);
    void Stop();
    void SetCurrentPosition(uint32_t byteOffset);
    // Hundredths of a decibel, -10000 to 0.
    void SetVolume(int32_t attenuation);
    uint32_t GetStatus();
    bool Restore();
    // Stops the buffer and frees it: when this returns the mixer has forgotten it.
    void Release();
    // Null unless the buffer was made with notifications.
    BufferNotify* QueryNotify();

private:
    friend SoundBuffer* CreateSoundBuffer(const WaveFormat* format, int bytes, bool withNotify);
    friend class BufferNotify;
    SoundBuffer(const WaveFormat& format, uint32_t bytes, bool withNotify);

    std::vector<uint8_t> memory;
    MixVoice voice;
    bool withNotify;
    BufferNotify notifyPart{this};
};

// The largest buffer the device makes; a larger one is refused.
constexpr uint32_t MaxBufferBytes = 0x0FFFFFFF;

// Counts a SoundSample in; the first one, and any while no device exists, opens it.
void AddDeviceUser();
// Counts one out; the last one closes the device. Every buffer is released by then.
void RemoveDeviceUser();
// Null without a device, or when the device refuses the format or the size: PCM of
// 8 or 16 bits, 1 or 2 channels, 4000 to 192000 Hz, 4 to MaxBufferBytes bytes.
SoundBuffer* CreateSoundBuffer(const WaveFormat* format, int bytes, bool withNotify);

// The device's watch over the buffers made with notifications (the music stream):
// events the mixer set, refills (locks of part of such a buffer) finished, refills
// that began with the play position already inside their range, and the least
// distance in bytes from the play position forward to a range when its refill began.
struct StreamWatch {
    uint64_t eventsSet = 0;
    uint64_t refillsDone = 0;
    uint64_t lateRefills = 0;
    uint32_t leastLeadBytes = UINT32_MAX;
};
// Guarded by the device lock. The device only counts; whoever reads it may reset it.
extern StreamWatch DeviceStreamWatch;

// The master volumes, percent 0..100, read by every volume the mixer applies; the
// program leaves both at 100.
extern std::atomic<int> SfxMaster;
extern std::atomic<int> MusicMaster;

// The decoder's data source over the object's memory; the source is a SoundSample.
std::size_t MemoryRead(void* dest, std::size_t size, std::size_t count, void* source);
int MemorySeek(void* source, std::int64_t offset, int whence);
int MemoryClose(void* source);
long MemoryTell(void* source);
