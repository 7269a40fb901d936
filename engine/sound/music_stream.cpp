// Music mode of SoundSample: the whole OGG file in memory, decoded by the music's worker into the two halves of a looping buffer.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/paths/paths.h"
#include "engine/sound/sound_local.h"
#include "platform/worker.h"

namespace {

constexpr int StreamBytes = 32768;
constexpr int HalfBytes = StreamBytes / 2;

SoundSample* SourceObject(void* source) { return static_cast<SoundSample*>(source); }

}  // namespace

bool SoundSample::OpenMusic(const char* path) {
    isMusic = true;
    StopMusicWorker();
    Unload();
    // An empty file, or one no memory can be had for, leaves memory empty: the
    // decoder then finds no stream below.
    if (ReadWholeFile(path) == 0) return false;
    const ov_callbacks callbacks = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};
    ov_open_callbacks(this, decoder.get(), nullptr, 0, callbacks);
    const vorbis_info* info = ov_info(decoder.get(), -1);
    if (info == nullptr) {
        ShowPlainMessage(N_("error"), N_("error could not detect ogg file"));
        return false;
    }
    musicFormat = Pcm16Format(info->channels, info->rate);
    decoderOpen = true;
    bufferFormat = &musicFormat;
    if (CreateBuffer(0, StreamBytes, true) == nullptr) return false;
    endReached = false;
    ov_time_seek(decoder.get(), 0.0);
    buffers[0]->SetCurrentPosition(0);
    return true;
}

void SoundSample::PlayMusic(bool loopFlag) {
    StopMusicWorker();
    if (buffers[0] == nullptr) return;
    ov_time_seek(decoder.get(), 0.0);
    buffers[0]->Stop();
    buffers[0]->SetCurrentPosition(0);
    endReached = false;
    loop = loopFlag ? 1 : 0;
    StartMusicWorker();
    // The buffer always loops; the worker refills the halves behind the play position.
    // A lost buffer is not restored here: the worker runs already, and restoring locks
    // the whole buffer and, when that fails, releases it and unloads the decoder under
    // the worker. The music then stays silent until the next PlayMusic, as the one play
    // of a lost sample is; this mixer never loses a buffer.
    buffers[0]->Play(true);
    SetVolume(volume);
}

bool SoundSample::StartMusicWorker() {
    ready = false;
    if (buffers[0] == nullptr) return false;
    buffers[0]->Stop();
    worker = Platform::StartWorker(
        [](void* object) { return static_cast<SoundSample*>(object)->BeginMusicWorker(); },
        [](void* object, int waitMilliseconds) {
            return static_cast<SoundSample*>(object)->MusicWorkerPass(waitMilliseconds);
        },
        this);
    // The platform returns once the worker is ready.
    return worker != nullptr;
}

void SoundSample::StopMusicWorker() {
    ready = false;
    if (worker == nullptr) return;
    if (buffers[0] != nullptr) {
        buffers[0]->Stop();
        buffers[0]->SetCurrentPosition(0);
    }
    stopRequested = true;
    Platform::JoinWorker(worker);
    worker = nullptr;
    if (notify != nullptr) {
        notify->Release();
        notify = nullptr;
    }
    partEvents[0].reset();
    partEvents[1].reset();
}

// The worker owns the decoder and the data source from its start to its end; the
// main thread starts it only once they are set and touches them again only once it
// has been joined.
bool SoundSample::BeginMusicWorker() {
    notify = buffers[0]->QueryNotify();
    partEvents[0].reset(new AutoResetEvent());
    partEvents[1].reset(new AutoResetEvent());
    const NotifyPosition positions[2] = {{0, partEvents[0].get()}, {HalfBytes, partEvents[1].get()}};
    if (notify == nullptr || !notify->SetNotificationPositions(2, positions)) {
        // The buffer then loops over what it holds, without refills.
        ready = true;
        return false;
    }
    stopRequested = false;
    appliedMaster = -1;
    ready = true;
    return true;
}

bool SoundSample::MusicWorkerPass(int waitMilliseconds) {
    const int master = MusicMaster;
    if (master != appliedMaster) {
        // Applied without storing, and again when SetVolume changed it meanwhile:
        // a SetVolume on the main thread is never undone from here.
        int applied;
        do {
            applied = volume;
            ApplyVolume(applied);
        } while (volume != applied);
        appliedMaster = master;
    }
    // Playback entering one half means the other has just been played.
    if (partEvents[0]->Wait(waitMilliseconds)) {
        FillMusicHalf(1);
        std::this_thread::yield();
    }
    if (partEvents[1]->Wait(waitMilliseconds)) {
        FillMusicHalf(0);
        std::this_thread::yield();
    }
    if (buffers[0] == nullptr || stopRequested) return false;
    std::this_thread::yield();
    return true;
}

void SoundSample::FillMusicHalf(int half) {
    if (buffers[0] == nullptr) return;
    uint8_t* part = buffers[0]->Lock(uint32_t(half * HalfBytes), HalfBytes);
    if (part == nullptr) {
        // This time the half plays its old content once more.
        buffers[0]->Restore();
        return;
    }
    std::memset(part, 0, HalfBytes);
    long result = 0;
    if (!endReached) {
        int written = 0;
        int bitstream = 0;
        while (written < HalfBytes) {
            result = ov_read(decoder.get(), reinterpret_cast<char*>(part) + written,
                             HalfBytes - written, 0, 2, 1, &bitstream);
            if (result > 0) {
                written += int(result);
                continue;
            }
            // End of file or a decoding error: the rest of this half stays silent, and
            // after a loop the next half starts with the beginning of the file.
            if (loop == 1) {
                ov_time_seek(decoder.get(), 0.0);
                endReached = false;
            } else {
                endReached = true;
            }
            break;
        }
    }
    // A decoding error silences the whole half, whatever was decoded into it.
    if (result < 0) std::memset(part, 0, HalfBytes);
    buffers[0]->Unlock();
    if (endReached) EndMusic();
}

void SoundSample::EndMusic() {
    if (buffers[0] == nullptr) return;
    buffers[0]->Stop();
    ClearBuffer(0);
    ov_time_seek(decoder.get(), 0.0);
    buffers[0]->SetCurrentPosition(0);
}

std::size_t MemoryRead(void* dest, std::size_t size, std::size_t count, void* source) {
    SoundSample* object = SourceObject(source);
    if (object == nullptr) return std::size_t(-1);
    // size x count, refused when it wraps or does not fit a signed size.
    if (count != 0 && size > SIZE_MAX / count) return std::size_t(-1);
    std::size_t bytes = size * count;
    if (bytes > std::size_t(PTRDIFF_MAX)) return std::size_t(-1);
    if (object->readPosition >= object->memorySize) {
        // vorbisfile takes a 0 with errno set for a read error, not for the end.
        errno = 0;
        return 0;
    }
    bytes = std::min<std::size_t>(bytes, object->memorySize - object->readPosition);
    std::memcpy(dest, object->memory.get() + object->readPosition, bytes);
    object->readPosition += uint32_t(bytes);
    return bytes;
}

int MemorySeek(void* source, std::int64_t offset, int whence) {
    SoundSample* object = SourceObject(source);
    if (object == nullptr) return -1;
    const int64_t size = object->memorySize;
    int64_t base = 0;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = object->readPosition; break;
        case SEEK_END: base = size; break;
        default: object->readPosition = object->memorySize; return 0;
    }
    int64_t position = 0;
    if (__builtin_add_overflow(base, offset, &position) || position < 0 || position > size)
        position = size;
    object->readPosition = uint32_t(position);
    return 0;
}

int MemoryClose(void*) { return -1; }

long MemoryTell(void* source) {
    SoundSample* object = SourceObject(source);
    if (object == nullptr) return -1;
    return long(object->readPosition);
}
