// Sound samples and streamed background music.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

struct OggVorbis_File;
class SoundBuffer;
class BufferNotify;
class AutoResetEvent;
namespace Platform {
struct Worker;
}

#pragma pack(push, 1)
// The 18-byte wave format record of RIFF files; it is read in place from a file
// image, so it is packed and may sit at any address.
struct WaveFormat {
    uint16_t formatTag;  // 1: PCM, the only one the device takes
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)

// One sound file: loaded whole for effects (LoadSample) or streamed by the music's
// worker for music (OpenMusic). Every operation is called from the main thread.
// All objects share one sound device, which lives while any object exists; without
// a device every load answers false and everything else does nothing.
class SoundSample {
public:
    SoundSample();
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    // A path containing ".ogg" is decoded as OGG Vorbis, any other as RIFF WAVE.
    bool LoadSample(const char* path, int volume, bool loop, short instances);
    void SetVolume(int percent);
    void Play();
    bool IsPlaying();
    void Stop();

    bool OpenMusic(const char* path);
    void PlayMusic(bool loop);

private:
    void ApplyVolume(int percent);
    SoundBuffer* CreateBuffer(short index, int bytes, bool withNotify);
    void ClearBuffer(short index);
    void RestoreBuffers();
    bool FillInstanceBuffers();
    bool CopyPcmInto(short index);
    void Unload();
    int ReadWholeFile(const char* path);
    int FindWaveChunks(const uint8_t* bytes, int size);
    bool DecodeOggSample(const char* path);

    bool StartMusicWorker();
    void StopMusicWorker();
    bool BeginMusicWorker();
    bool MusicWorkerPass(int waitMilliseconds);
    void FillMusicHalf(int half);
    void EndMusic();

    // The in-memory data source of the music decoder; the source is the object.
    friend std::size_t MemoryRead(void* dest, std::size_t size, std::size_t count, void* source);
    friend int MemorySeek(void* source, std::int64_t offset, int whence);
    friend long MemoryTell(void* source);

    int16_t instanceCount = 1;
    // Written by SetVolume on the main thread and on the music worker.
    std::atomic<int32_t> volume{80};
    int32_t loop = 0;
    bool isMusic = false;
    const WaveFormat* bufferFormat = nullptr;
    const uint8_t* pcmData = nullptr;
    int32_t pcmSize = 0;
    WaveFormat musicFormat{};
    std::unique_ptr<OggVorbis_File> decoder;
    bool decoderOpen = false;
    SoundBuffer* buffers[9] = {};
    BufferNotify* notify = nullptr;
    std::unique_ptr<AutoResetEvent> partEvents[2];
    Platform::Worker* worker = nullptr;
    // The worker's own: the master volume it last applied.
    int appliedMaster = -1;
    // The hand-shake with the worker: no lock, single words.
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> ready{false};
    std::atomic<bool> endReached{false};
    uint32_t readPosition = 0;
    uint32_t memorySize = 0;
    std::unique_ptr<uint8_t[]> memory;
};
