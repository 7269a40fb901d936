// Sample mode of SoundSample: whole-file loading of OGG Vorbis and RIFF WAVE, instances, the volume law.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/sound/sound_local.h"

namespace {

// Attenuation in hundredths of a decibel for effective volumes 0..99. Entries 2 to
// 74 step by 0.1 dB, 75 to 91 by 0.02 dB; the loudest the program plays is -2 dB.
constexpr int32_t AttenuationTable[100] = {
    10000, 6623, 5623, 5495, 5370, 5248, 5129, 5012, 4898, 4786,
    4677, 4571, 4467, 4365, 4266, 4169, 4074, 3981, 3890, 3802,
    3715, 3631, 3548, 3467, 3388, 3311, 3236, 3162, 3090, 3020,
    2951, 2884, 2818, 2754, 2692, 2630, 2570, 2512, 2455, 2399,
    2344, 2291, 2239, 2188, 2138, 2089, 2042, 1995, 1950, 1905,
    1862, 1820, 1778, 1738, 1698, 1660, 1622, 1585, 1549, 1514,
    1479, 1445, 1413, 1380, 1349, 1318, 1288, 1259, 1230, 1202,
    1175, 1148, 1122, 1096, 1072, 1070, 1068, 1066, 1064, 1062,
    1060, 1058, 1056, 1054, 1052, 1050, 1048, 1046, 1044, 1042,
    1040, 1038, 1032, 1030, 1028, 1000, 800, 600, 400, 200,
};

constexpr int MaxInstances = 9;
constexpr int OggScratchBytes = 16384;

// The instance played last, one counter for all objects; main thread only.
int32_t NextInstanceIndex = 0;

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

// Decodes into dest until the stream ends, fails or dest is full; returns the bytes
// written. Signed 16-bit little-endian words.
int64_t DecodeInto(OggVorbis_File* decoder, char* dest, int64_t capacity) {
    int64_t written = 0;
    int bitstream = 0;
    while (written < capacity) {
        const int ask = int(std::min<int64_t>(capacity - written, INT_MAX));
        const long result = ov_read(decoder, dest + written, ask, 0, 2, 1, &bitstream);
        if (result <= 0) break;
        written += result;
    }
    return written;
}

// ov_open on a file opened for reading; on success the decoder owns the file.
bool OpenOggFile(const char* path, OggVorbis_File* decoder) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    if (ov_open(file, decoder, nullptr, 0) < 0) {
        std::fclose(file);
        return false;
    }
    return true;
}

}  // namespace

// The music worker reads MusicMaster too.
std::atomic<int> SfxMaster{100};
std::atomic<int> MusicMaster{100};


SoundSample::SoundSample() : decoder(new OggVorbis_File()) { AddDeviceUser(); }

SoundSample::~SoundSample() {
    StopMusicWorker();
    for (SoundBuffer*& buffer : buffers) {
        if (buffer == nullptr) continue;
        buffer->Stop();
        buffer->Release();
        buffer = nullptr;
    }
    Unload();
    RemoveDeviceUser();
}

bool SoundSample::LoadSample(const char* path, int volumePercent, bool loopFlag, short instances) {
    isMusic = false;
    StopMusicWorker();
    Unload();
    loop = loopFlag ? 1 : 0;
    volume = volumePercent;
    instanceCount = std::clamp<short>(instances, 1, MaxInstances);
    ready = true;
    if (std::strstr(path, ".ogg") != nullptr) return DecodeOggSample(path);
    if (ReadWholeFile(path) <= 0) return false;
    if (FindWaveChunks(memory.get(), int(memorySize)) <= 0) {
        Unload();
        return false;
    }
    return FillInstanceBuffers();
}

void SoundSample::SetVolume(int percent) {
    volume = std::clamp(percent, 0, 100);
    ApplyVolume(volume);
}

// Sets every instance buffer to percent (0..100) under the master; stores nothing.
void SoundSample::ApplyVolume(int percent) {
    const int master = isMusic ? MusicMaster.load() : SfxMaster.load();
    const int effective = master * percent / 100;
    for (int i = 0; i < instanceCount && buffers[i] != nullptr; ++i)
        buffers[i]->SetVolume(-AttenuationTable[std::clamp(effective, 0, 99)]);
}

void SoundSample::Play() {
    if (buffers[0] == nullptr) return;
    ++NextInstanceIndex;
    if (NextInstanceIndex >= instanceCount) NextInstanceIndex = 0;
    SoundBuffer* buffer = buffers[NextInstanceIndex];
    // A music object holds only its stream buffer, whatever instanceCount says.
    if (buffer == nullptr) return;
    buffer->SetCurrentPosition(0);
    SetVolume(volume);
    if (!buffer->Play(loop == 1)) RestoreBuffers();
}

bool SoundSample::IsPlaying() {
    if (!ready || buffers[0] == nullptr) return false;
    for (int i = 0; i < instanceCount; ++i)
        if (buffers[i] != nullptr && (buffers[i]->GetStatus() & (BufferPlaying | BufferLooping)) != 0)
            return true;
    return false;
}

void SoundSample::Stop() {
    if (buffers[0] == nullptr || instanceCount < 1) return;
    for (int i = 0; i < instanceCount; ++i)
        if (buffers[i] != nullptr) buffers[i]->Stop();
}

SoundBuffer* SoundSample::CreateBuffer(short index, int bytes, bool withNotify) {
    if (buffers[index] != nullptr) {
        buffers[index]->Stop();
        buffers[index]->Release();
        buffers[index] = nullptr;
    }
    buffers[index] = CreateSoundBuffer(bufferFormat, bytes, withNotify);
    if (buffers[index] == nullptr) return nullptr;
    buffers[index]->SetCurrentPosition(0);
    ClearBuffer(index);
    return buffers[index];
}

void SoundSample::ClearBuffer(short index) {
    if (buffers[index] == nullptr) return;
    uint32_t bytes = 0;
    uint8_t* locked = buffers[index]->LockAll(&bytes);
    if (locked == nullptr) return;
    std::memset(locked, 0, bytes);
    buffers[index]->Unlock();
    buffers[index]->SetCurrentPosition(0);
}

bool SoundSample::FillInstanceBuffers() {
    for (short i = 0; i < instanceCount; ++i) {
        if (CreateBuffer(i, pcmSize, false) == nullptr) {
            Unload();
            return false;
        }
        if (!CopyPcmInto(i)) return false;
    }
    return true;
}

// A buffer that cannot be locked is released and everything is unloaded.
bool SoundSample::CopyPcmInto(short index) {
    uint32_t bytes = 0;
    uint8_t* locked = buffers[index]->LockAll(&bytes);
    if (locked == nullptr) {
        buffers[index]->Release();
        buffers[index] = nullptr;
        Unload();
        return false;
    }
    if (pcmData != nullptr) std::memcpy(locked, pcmData, std::min(bytes, uint32_t(pcmSize)));
    buffers[index]->Unlock();
    return true;
}

void SoundSample::RestoreBuffers() {
    for (int i = 0; i < instanceCount; ++i)
        if (buffers[i] == nullptr || !buffers[i]->Restore()) return;
    for (short i = 0; i < instanceCount; ++i)
        if (!CopyPcmInto(i)) return;
}

void SoundSample::Unload() {
    if (notify != nullptr) {
        notify->Release();
        notify = nullptr;
    }
    for (SoundBuffer*& buffer : buffers) {
        if (buffer == nullptr) continue;
        buffer->Stop();
        buffer->Release();
        buffer = nullptr;
    }
    if (decoderOpen) {
        ov_clear(decoder.get());
        decoderOpen = false;
    }
    memory.reset();
    bufferFormat = nullptr;
    pcmData = nullptr;
    pcmSize = 0;
    readPosition = 0;
    memorySize = 0;
}

int SoundSample::ReadWholeFile(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    // A folder opens for reading here; it is no more a file than where it does not.
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    if (size <= 0 || size > INT_MAX) {
        std::fclose(file);
        return -1;
    }
    std::fseek(file, 0, SEEK_SET);
    memory.reset();
    memory.reset(new (std::nothrow) uint8_t[size_t(size)]);
    if (memory == nullptr) {
        std::fclose(file);
        return -1;
    }
    // A file that shrank since its size was taken is as long as what could be read.
    const size_t got = std::fread(memory.get(), 1, size_t(size), file);
    std::fclose(file);
    if (got == 0) {
        memory.reset();
        return -1;
    }
    readPosition = 0;
    memorySize = uint32_t(got);
    return int(got);
}

int SoundSample::FindWaveChunks(const uint8_t* bytes, int size) {
    bufferFormat = nullptr;
    pcmData = nullptr;
    // The search is by tag, not along the chunk list: the first occurrence of each tag
    // wins. A tag counts only when its 8-byte header lies inside the image.
    for (int i = 0; i + 8 <= size; ++i) {
        const uint8_t* tag = bytes + i;
        if (bufferFormat == nullptr && std::memcmp(tag, "fmt ", 4) == 0) {
            // The record counts only when it lies wholly inside the image and its chunk
            // is long enough for the 16 bytes of a PCM record.
            if (ReadLittleEndian32(tag + 4) >= 16 && size - (i + 8) >= int(sizeof(WaveFormat)))
                bufferFormat = reinterpret_cast<const WaveFormat*>(tag + 8);
        } else if (std::memcmp(tag, "data", 4) == 0) {
            pcmData = tag + 8;
            const uint32_t available = uint32_t(size - (i + 8));
            pcmSize = int32_t(std::min(ReadLittleEndian32(tag + 4), available));
            return pcmSize;
        }
    }
    return -1;
}

bool SoundSample::DecodeOggSample(const char* path) {
    Unload();
    OggVorbis_File pass;
    if (!OpenOggFile(path, &pass)) return false;
    // The first pass only learns the size. It ends as soon as the sound is longer
    // than the device's largest buffer: such a load fails as the buffer would, and a
    // short file of long silence would otherwise be decoded twice into gigabytes.
    int64_t total = 0;
    int bitstream = 0;
    char scratch[OggScratchBytes];
    while (total <= int64_t{MaxBufferBytes}) {
        const long result = ov_read(&pass, scratch, OggScratchBytes, 0, 2, 1, &bitstream);
        if (result <= 0) break;
        total += result;
    }
    ov_clear(&pass);
    if (total == 0 || total > int64_t{MaxBufferBytes}) return false;
    pcmSize = int32_t(total);

    if (!OpenOggFile(path, &pass)) {
        Unload();
        return false;
    }
    const vorbis_info* info = ov_info(&pass, -1);
    // The object's own format record serves the instance buffers too.
    musicFormat = Pcm16Format(info->channels, info->rate);
    bufferFormat = &musicFormat;
    memory.reset(new (std::nothrow) uint8_t[size_t(pcmSize)]());
    if (memory == nullptr) {
        ov_clear(&pass);
        Unload();
        return false;
    }
    const int64_t decoded = DecodeInto(&pass, reinterpret_cast<char*>(memory.get()), pcmSize);
    ov_clear(&pass);
    if (decoded == 0) {
        Unload();
        return false;
    }
    pcmData = memory.get();
    memorySize = uint32_t(pcmSize);
    return FillInstanceBuffers();
}
