// Sound test fixtures: tones, WAVE images written as bytes, OGG files encoded here, reference decoding and the pulled device.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SoundSample;

namespace SoundFixtures {

// Interleaved 16-bit PCM.
using Pcm = std::vector<int16_t>;

// A sine of the given frequency and peak on every channel.
Pcm Tone(int channels, int rate, int frames, double frequency, double peak);

// A canonical RIFF WAVE image: "fmt " of 16 bytes, then "data" with pcm.
std::vector<uint8_t> WaveImage(int channels, int rate, int bits, const std::vector<uint8_t>& pcm);
std::vector<uint8_t> WaveImage16(int channels, int rate, const Pcm& pcm);

// An OGG Vorbis file of pcm, encoded with libvorbisenc.
std::vector<uint8_t> EncodeOgg(int channels, int rate, const Pcm& pcm);
// An OGG Vorbis file of `frames` frames of silence, a second or more. libvorbisenc
// encodes its first second; every later block of silence is the same packet, so the
// rest of the stream repeats the last one, each a block further on. An hour of
// 44100 Hz stereo takes about 330 KB and no encoding time.
std::vector<uint8_t> EncodeSilenceOgg(int channels, int rate, int64_t frames);

// What vorbisfile decodes from an OGG file, as the program would get it.
Pcm DecodeOggFile(const std::string& path);

// A path in this process's own temporary folder, removed when the process ends.
std::string TempPath(const std::string& name);
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

// Pulls frames from the device (44100 Hz stereo). These four are kipolo_sound_pull's,
// which brings the test backend's pulled device.
Pcm Pull(int frames);
// Pulls like Pull, in steps shorter than half a stream buffer, and after each step
// waits until the music worker has refilled every half the step announced, so that
// what the stream plays does not depend on the worker's timing. Call
// StartStreamWatch right after PlayMusic.
void StartStreamWatch();
Pcm PullStream(int frames);
// Opens and starts music as every screen does, at full volume, and starts the stream
// watch.
std::unique_ptr<SoundSample> StartMusic(const std::string& path, bool loop = true);

// Live threads of this process; the first call settles the sanitizers' helper threads.
int ThreadCount();
// The same count, read again while it is above what is expected, for up to 2 s: a
// thread whose join has just returned may still be listed for a moment. A count
// below or above expected after that is returned as read.
int ThreadCountExpecting(int expected);

// Every sample is 0.
bool AllSilent(const Pcm& pcm);

// 10^(-attenuation/2000): the factor of an attenuation in hundredths of a decibel.
double Gain(int attenuation);

}  // namespace SoundFixtures
