// Loudness helpers, the OGG Vorbis encoder and the WAVE writer of the generator.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "assets/file_output.h"

namespace assetgen {

// Works on magnitudes, so a lone sample of -0.5 gives about -6.02 dB. An empty or all-zero sound
// gives -200 in place of the logarithm of zero, which keeps NormalisePeak's gain finite.
double PeakDb(const Sound& s) {
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

// Pools the samples of all channels into one mean, so a stereo sound with one silent side reads
// about 3 dB lower than its loud side alone.
double RmsDb(const Sound& s) {
    double sum = 0;
    for (float v : s.samples) sum += double(v) * v;
    double rms = s.samples.empty() ? 0 : std::sqrt(sum / s.samples.size());
    return rms > 0 ? 20 * std::log10(rms) : -200.0;
}

void NormalisePeak(Sound& s, double peakDb) {
    double gain = std::pow(10.0, (peakDb - PeakDb(s)) / 20);
    for (float& v : s.samples) v = static_cast<float>(v * gain);
}

void NormaliseRms(Sound& s, double rmsDb, double ceilingDb) {
    double gain = std::pow(10.0, (rmsDb - RmsDb(s)) / 20);
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    // The bend begins at 70% of the ceiling, about 3 dB below it; quieter samples are only scaled.
    // With a ceiling of 1.0, a scaled sample of 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93. The
    // curve meets the straight part with the same slope, so there is no corner. Bent peaks leave
    // the final RMS somewhat under the target.
    const double knee = ceiling * 0.7;
    for (float& v : s.samples) {
        double x = v * gain;
        double m = std::fabs(x);
        if (m > knee) m = knee + (ceiling - knee) * std::tanh((m - knee) / (ceiling - knee));
        v = static_cast<float>(x < 0 ? -m : m);
    }
}

// Both lengths are cut to the sound's own, so on a short sound the fades may overlap and multiply.
// The outermost frame of a fade is scaled by exactly 0.
void FadeEdges(Sound& s, double attack, double seconds) {
    size_t frames = s.Frames();
    size_t in = std::min(frames, static_cast<size_t>(attack * SampleRate));
    size_t out = std::min(frames, static_cast<size_t>(seconds * SampleRate));
    for (size_t f = 0; f < in; ++f)
        for (int c = 0; c < s.channels; ++c) s.samples[f * s.channels + c] *= float(f) / in;
    for (size_t f = 0; f < out; ++f)
        for (int c = 0; c < s.channels; ++c) s.samples[(frames - 1 - f) * s.channels + c] *= float(f) / out;
}

// One channel above the floor keeps the whole frame, so channels stay aligned. A sound that never
// rises above the floor ends up empty.
void TrimTail(Sound& s, double floorDb) {
    const float floor = static_cast<float>(std::pow(10.0, floorDb / 20));
    size_t frames = s.Frames();
    while (frames > 0) {
        bool loud = false;
        for (int c = 0; c < s.channels; ++c) loud |= std::fabs(s.samples[(frames - 1) * s.channels + c]) > floor;
        if (loud) break;
        --frames;
    }
    s.samples.resize(frames * s.channels);
}

Sound ToMono(const Sound& s) {
    if (s.channels == 1) return s;
    Sound m;
    m.samples.resize(s.Frames());
    for (size_t f = 0; f < m.samples.size(); ++f) {
        float sum = 0;
        for (int c = 0; c < s.channels; ++c) sum += s.samples[f * s.channels + c];
        // Averaging keeps the level of identical channels and stays within full scale if they did.
        m.samples[f] = sum / s.channels;
    }
    return m;
}

bool WriteOgg(const std::string& path, const Sound& s, float quality, uint32_t serial) {
    MakeFolder(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, s.channels, SampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));

    bool ok = true;
    auto writePage = [&](const ogg_page& page) {
        ok &= std::fwrite(page.header, 1, page.header_len, f) == static_cast<size_t>(page.header_len);
        ok &= std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);

    const size_t frames = s.Frames();
    const size_t chunk = 4096;
    // For 10000 frames the passes carry 4096, 4096, 1808 and then 0. The empty pass must still
    // run: writing 0 frames tells the encoder that the stream ends, and its last blocks are
    // drained before the break.
    for (size_t pos = 0;; pos += chunk) {
        size_t n = pos < frames ? std::min(chunk, frames - pos) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < s.channels; ++c) buffer[c][i] = s.samples[(pos + i) * s.channels + c];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) writePage(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The close comes first in the test so that it happens even after a failed write, and its own
    // failure counts too.
    return (std::fclose(f) == 0) && ok;
}

namespace {

// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00. The count must not exceed 4,
// the width of the value.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

}  // namespace

bool WriteWave(const std::string& path, const Sound& s) {
    const uint32_t channels = static_cast<uint32_t>(s.channels);
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, SampleRate, 4);
    PutLittleEndian(bytes, SampleRate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float v : s.samples) {
        // Clamping first prevents wrap-around in the 16-bit cast; -1.0 becomes -32767.
        const long sample = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(bytes, static_cast<uint32_t>(static_cast<int16_t>(sample)), 2);
    }
    return WriteFile(path, bytes.data(), bytes.size());
}

}  // namespace assetgen
