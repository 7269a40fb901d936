// Sound test fixtures: tones, WAVE images, OGG encoding and decoding, temporary files, thread counts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/sound_fixtures.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "engine/sound/sound_local.h"
#include "platform/system.h"
#include "tests/support/scratch_folder.h"

namespace SoundFixtures {
namespace {

// Makes the sound tests' input and measures their results: tones, WAVE images written byte by
// byte, OGG files encoded with libvorbisenc and decoded with vorbisfile, scratch files and thread
// counts. OggEncoder feeds pcm through analysis, packets and pages into a byte vector; EncodeOgg
// runs it from start to end, while EncodeSilenceOgg encodes one second and then repeats its last
// packet. Errors are reported through ADD_FAILURE and the functions still return, so a caller may
// get an empty or partial result in a test that has already failed.
void PutLittleEndian(std::vector<uint8_t>* bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes->push_back(uint8_t(value >> (8 * i)));
}

// Copies four characters without the terminator, so a shorter name needs padding, as in "fmt "
// with its blank.
void PutTag(std::vector<uint8_t>* bytes, const char* tag) { bytes->insert(bytes->end(), tag, tag + 4); }

// Without flush, libogg gives out a page only once enough data has gathered; with flush it also
// gives a partly filled one. The page's pointers lead into the stream's own memory, so the bytes
// are copied before the next call.
void AppendPages(ogg_stream_state* stream, std::vector<uint8_t>* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out->insert(out->end(), page.header, page.header + page.header_len);
        out->insert(out->end(), page.body, page.body + page.body_len);
    }
}

}  // namespace

// The sine starts at 0 and is the same in all channels. At 44100 Hz a 441 Hz tone reaches its peak
// at frame 25. The peak must not exceed 32767, or the cast to 16 bits no longer holds the value.
Pcm Tone(int channels, int rate, int frames, double frequency, double peak) {
    Pcm pcm(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const double value = peak * std::sin(2 * M_PI * frequency * i / rate);
        for (int c = 0; c < channels; ++c) pcm[size_t(i) * channels + c] = int16_t(std::lrint(value));
    }
    return pcm;
}

std::vector<uint8_t> WaveImage(int channels, int rate, int bits, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> bytes;
    const int blockAlign = channels * bits / 8;
    PutTag(&bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36. For 200
    // bytes of pcm it is 236.
    PutLittleEndian(&bytes, uint32_t(36 + pcm.size()), 4);
    PutTag(&bytes, "WAVE");
    PutTag(&bytes, "fmt ");
    // The length of the fmt chunk's fields that follow; the 1 after it is the format code for
    // plain PCM.
    PutLittleEndian(&bytes, 16, 4);
    PutLittleEndian(&bytes, 1, 2);
    PutLittleEndian(&bytes, uint32_t(channels), 2);
    PutLittleEndian(&bytes, uint32_t(rate), 4);
    // Bytes per second: 16-bit stereo has 4 bytes a frame, so 44100 Hz gives 176400.
    PutLittleEndian(&bytes, uint32_t(rate * blockAlign), 4);
    PutLittleEndian(&bytes, uint32_t(blockAlign), 2);
    PutLittleEndian(&bytes, uint32_t(bits), 2);
    PutTag(&bytes, "data");
    PutLittleEndian(&bytes, uint32_t(pcm.size()), 4);
    bytes.insert(bytes.end(), pcm.begin(), pcm.end());
    return bytes;
}

std::vector<uint8_t> WaveImage16(int channels, int rate, const Pcm& pcm) {
    std::vector<uint8_t> raw(pcm.size() * 2);
    for (size_t i = 0; i < pcm.size(); ++i) {
        raw[2 * i] = uint8_t(pcm[i]);
        // WAVE wants the low byte first, so -2 (0xFFFE) is stored as FE FF. The cast to unsigned
        // keeps the sign out of the shift.
        raw[2 * i + 1] = uint8_t(uint16_t(pcm[i]) >> 8);
    }
    return WaveImage(channels, rate, 16, raw);
}

namespace {

// One OGG Vorbis stream being encoded by libvorbisenc into bytes, the headers first.
class OggEncoder {
public:
    OggEncoder(int channels, int rate) : channels(channels) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
            ADD_FAILURE() << "libvorbisenc refuses " << channels << " channels at " << rate << " Hz";
            failed = true;
        }
        vorbis_comment_init(&comment);
        // Only info and comment are set up at this point; the destructor relies on failed to leave
        // the rest alone.
        if (failed) return;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1);
        ogg_packet header, commentHeader, codeHeader;
        // A Vorbis stream has to begin with these three packets in this order: identification,
        // comment, codebooks.
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushed so that the audio begins on a page of its own, as the Vorbis format demands.
        AppendPages(&stream, &out, true);
    }
    ~OggEncoder() {
        // Cleared in the reverse order of setup: block refers to dsp and dsp to info, so info goes
        // last.
        if (!failed) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The library's structs point at one another inside this object, so a copy would point into
    // the original.
    OggEncoder(const OggEncoder&) = delete;
    OggEncoder& operator=(const OggEncoder&) = delete;

    // Encodes interleaved pcm; the encoder may hold its last blocks back until Finish.
    void Write(const Pcm& pcm) {
        if (failed) return;
        const size_t frames = pcm.size() / channels;
        for (size_t done = 0; done < frames;) {
            const size_t chunk = std::min<size_t>(1024, frames - done);
            float** buffer = vorbis_analysis_buffer(&dsp, int(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = float(pcm[(done + i) * channels + c]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(chunk));
            Drain();
            done += chunk;
        }
    }

    // Ends the stream with what the encoder still holds.
    void Finish() {
        if (failed) return;
        // A count of 0 tells the encoder that the input has ended; no Write may follow.
        vorbis_analysis_wrote(&dsp, 0);
        Drain();
    }

    // Puts a packet into the stream as it stands.
    void PutPacket(ogg_packet packet) {
        ogg_stream_packetin(&stream, &packet);
        AppendPages(&stream, &out, false);
        // The packet's memory belongs to whoever passed it and may be reused, so the record keeps
        // its own copy.
        last.bytes.assign(packet.packet, packet.packet + packet.bytes);
        // Computed before granulepos is overwritten: with 10240 before and 11264 now, the step is
        // 1024.
        last.granuleStep = packet.granulepos - last.granulepos;
        last.granulepos = packet.granulepos;
        last.number = packet.packetno;
    }

    struct LastPacket {
        std::vector<uint8_t> bytes;
        // The count of frames the stream has reached at the end of this packet, not a byte
        // position.
        int64_t granulepos = 0;
        int64_t granuleStep = 0;  // from the packet before
        int64_t number = 0;
    };
    const LastPacket& Last() const { return last; }

    // The whole file once every packet is in.
    std::vector<uint8_t> Bytes() {
        // Flushes the partly filled last page. After a failed setup there is no stream to flush
        // and the result is empty.
        if (!failed) AppendPages(&stream, &out, true);
        return out;
    }

private:
    // Moves finished blocks on to packets. Called after each chunk and at the end, because the
    // encoder gives out a block only when it has enough input for it.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here; the bitrate calls that follow deliver it.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) PutPacket(packet);
        }
    }

    int channels;
    // Set when the encoder refuses the format; Write, Finish, Bytes and the destructor check it,
    // PutPacket does not.
    bool failed = false;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    std::vector<uint8_t> out;
    LastPacket last;
};

}  // namespace

std::vector<uint8_t> EncodeOgg(int channels, int rate, const Pcm& pcm) {
    OggEncoder encoder(channels, rate);
    encoder.Write(pcm);
    encoder.Finish();
    return encoder.Bytes();
}

// Spares encoding long silence: real silence is encoded for one second, then its last packet is
// put in again with rising positions. frames has to lie beyond that second, since otherwise the
// loop adds nothing and no packet marks the end.
std::vector<uint8_t> EncodeSilenceOgg(int channels, int rate, int64_t frames) {
    OggEncoder encoder(channels, rate);
    // Finish is left out on purpose, as it would mark the end of the stream before the repeated
    // packets.
    encoder.Write(Pcm(size_t(rate) * channels, 0));
    // Copied: the encoder's own record changes with every packet put in.
    const std::vector<uint8_t> steady = encoder.Last().bytes;
    const int64_t step = encoder.Last().granuleStep;
    // Also catches a failed encoder, whose stream PutPacket must not touch.
    if (steady.empty() || step <= 0) {
        ADD_FAILURE() << "libvorbisenc gave no steady packets for a second of silence";
        return encoder.Bytes();
    }
    ogg_packet packet{};
    // ogg_packet has no const pointer, but libogg only copies the bytes from it.
    packet.packet = const_cast<unsigned char*>(steady.data());
    packet.bytes = long(steady.size());
    packet.granulepos = encoder.Last().granulepos;
    packet.packetno = encoder.Last().number;
    // From 43008 with a step of 1024 and 45000 frames wanted, the positions are 44032 and then
    // 45056, cut to 45000.
    while (packet.granulepos < frames) {
        packet.granulepos += step;
        ++packet.packetno;
        // The last packet's position ends the sound at exactly `frames`.
        if (packet.granulepos >= frames) {
            packet.granulepos = frames;
            packet.e_o_s = 1;
        }
        encoder.PutPacket(packet);
    }
    return encoder.Bytes();
}

Pcm DecodeOggFile(const std::string& path) {
    OggVorbis_File decoder;
    if (ov_fopen(path.c_str(), &decoder) != 0) {
        ADD_FAILURE() << "vorbisfile cannot open " << path;
        return {};
    }
    Pcm pcm;
    char chunk[4096];
    int bitstream = 0;
    long got;
    // Asks for little-endian signed 16-bit samples; got counts bytes. The loop ends on 0 at the
    // end and on a negative error code, so damaged data returns what came before it.
    while ((got = ov_read(&decoder, chunk, sizeof chunk, 0, 2, 1, &bitstream)) > 0) {
        const size_t old = pcm.size();
        pcm.resize(old + size_t(got) / 2);
        std::memcpy(pcm.data() + old, chunk, size_t(got));
    }
    // Also closes the file that ov_fopen opened.
    ov_clear(&decoder);
    return pcm;
}

std::string TempPath(const std::string& name) {
    // One folder serves the whole process, so the same name gives the same path in every test.
    static ScratchFolder folder;
    return folder.Path(name);
}

// An existing file of that name is replaced. If it cannot be opened, the path is still returned,
// with the failure recorded.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = TempPath(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot write " << path;
        return path;
    }
    // Empty input still creates the file; the check avoids passing a data pointer that may be
    // null.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

namespace {

// A joined thread's task can stay listed for a moment after its join returns: the
// kernel wakes the joiner before the task is gone. Sleeps while `busy` holds, for
// at most two seconds.
void WaitWhile(const std::function<bool()>& busy) {
    // A steady clock, so setting the system time cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (busy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace

int ThreadCount() {
    // A sanitizer's runtime starts a helper thread with the first thread the process
    // creates; one is created and ended first, so that the helper is never counted
    // as a difference, and the count waits until that first thread has left.
    static const bool warmedUp = [] {
        int withIt = 0;
        // Counted from inside the thread, so the number includes that thread itself and a helper
        // started with it. With main, helper and thread it is 3, and the wait below lasts until it
        // is 2.
        std::thread([&withIt] { withIt = Platform::ThreadCount(); }).join();
        WaitWhile([withIt] { return Platform::ThreadCount() >= withIt; });
        return true;
    }();
    (void)warmedUp;
    return Platform::ThreadCount();
}

// Waits only for a count that is too high to fall. A count at or below expected returns at once,
// so a test for one more thread relies on the worker being there already.
int ThreadCountExpecting(int expected) {
    int count = ThreadCount();
    // Stores each new reading in count, so after a timeout the caller gets the last number seen
    // and can report it.
    WaitWhile([&] { return count > expected && (count = Platform::ThreadCount()) > expected; });
    return count;
}

// Takes hundredths of a decibel and gives an amplitude factor: 0 is 1.0, 200 is about 0.794 and
// 2000 is 0.1.
double Gain(int attenuation) { return std::pow(10.0, -attenuation / 2000.0); }

// Demands exact zeros, with no tolerance; an empty block counts as silent.
bool AllSilent(const Pcm& pcm) {
    for (int16_t s : pcm)
        if (s != 0) return false;
    return true;
}

}  // namespace SoundFixtures
