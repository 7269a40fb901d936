// The software mixer: every playing buffer converted to the device rate, scaled, summed and clipped once.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sound/sound_local.h"

namespace {

// Frames mixed per pass over the voices; the float sum of one pass lives on the stack.
constexpr int ChunkFrames = 256;
constexpr float FractionScale = 1.0f / 4294967296.0f;

// Sets the events of the positions whose frame is one of the count frames from
// first on, going round the end of the buffer.
uint64_t NotifyFrames(MixVoice& voice, uint32_t first, uint32_t count) {
    uint64_t set = 0;
    for (const NotifyPosition& position : voice.notifications) {
        const uint32_t frame = position.offset / voice.blockAlign;
        if ((frame + voice.frames - first) % voice.frames < count) {
            position.event->Set();
            ++set;
        }
    }
    return set;
}

template <int Bits, int Channels>
void ReadFrame(const MixVoice& voice, uint32_t frame, float* left, float* right) {
    const uint32_t start = frame * uint32_t(voice.blockAlign);
    if (voice.locked && start < voice.lockEnd && start + voice.blockAlign > voice.lockStart) {
        *left = *right = 0.0f;
        return;
    }
    const uint8_t* bytes = voice.data + start;
    if constexpr (Bits == 16) {
        int16_t samples[Channels];
        std::memcpy(samples, bytes, sizeof samples);
        *left = samples[0];
        *right = samples[Channels - 1];
    } else {
        *left = float((int(bytes[0]) - 128) * 256);
        *right = float((int(bytes[Channels - 1]) - 128) * 256);
    }
}

template <int Bits, int Channels>
uint64_t MixFormat(MixVoice& voice, float* sum, int frames) {
    uint64_t eventsSet = 0;
    const bool notifying = !voice.notifications.empty();
    const uint64_t end = uint64_t(voice.frames) << 32;
    for (int i = 0; i < frames; ++i) {
        const uint32_t frame = uint32_t(voice.position >> 32);
        if (voice.entering) {
            voice.entering = false;
            if (notifying) eventsSet += NotifyFrames(voice, frame, 1);
        }
        uint32_t following = frame + 1;
        if (following == voice.frames) following = voice.looping ? 0 : frame;
        float left0, right0, left1, right1;
        ReadFrame<Bits, Channels>(voice, frame, &left0, &right0);
        ReadFrame<Bits, Channels>(voice, following, &left1, &right1);
        const float fraction = float(uint32_t(voice.position)) * FractionScale;
        sum[2 * i] += (left0 + (left1 - left0) * fraction) * voice.gain;
        sum[2 * i + 1] += (right0 + (right1 - right0) * fraction) * voice.gain;

        uint64_t next = voice.position + voice.step;
        const uint64_t passed = (next >> 32) - frame;
        if (next >= end && !voice.looping) {
            // This was the last frame handed out: the buffer stops here, rewound.
            if (notifying) eventsSet += NotifyFrames(voice, frame + 1, voice.frames - 1 - frame);
            voice.playing = false;
            voice.position = 0;
            break;
        }
        if (next >= end) next %= end;
        if (passed != 0 && notifying)
            eventsSet += NotifyFrames(voice, (frame + 1) % voice.frames,
                                      uint32_t(std::min<uint64_t>(passed, voice.frames)));
        voice.position = next;
    }
    return eventsSet;
}

uint64_t MixOne(MixVoice& voice, float* sum, int frames) {
    const bool stereo = voice.channels == 2;
    if (voice.bitsPerSample == 16)
        return stereo ? MixFormat<16, 2>(voice, sum, frames) : MixFormat<16, 1>(voice, sum, frames);
    return stereo ? MixFormat<8, 2>(voice, sum, frames) : MixFormat<8, 1>(voice, sum, frames);
}

}  // namespace

uint64_t MixVoices(MixVoice* const* voices, size_t count, int16_t* out, int frames) {
    uint64_t eventsSet = 0;
    float sum[2 * ChunkFrames];
    for (int done = 0; done < frames;) {
        const int chunk = std::min(ChunkFrames, frames - done);
        std::fill(sum, sum + 2 * chunk, 0.0f);
        for (size_t v = 0; v < count; ++v)
            if (voices[v]->playing) eventsSet += MixOne(*voices[v], sum, chunk);
        int16_t* chunkOut = out + 2 * done;
        for (int s = 0; s < 2 * chunk; ++s)
            chunkOut[s] = int16_t(std::lrint(std::clamp(sum[s], -32768.0f, 32767.0f)));
        done += chunk;
    }
    return eventsSet;
}
