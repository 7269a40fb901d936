// The animal voices cut from recordings: decoding, choosing one call, resampling to the data folder's rate.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/audio.h"

#include <optional>
#include <string>

namespace assetgen {

// A recording decoded to mono at its own rate.
struct Recording {
    Sound sound;
    int rate = 0;
};
// Any OGG Vorbis file; several channels are mixed down. Nothing when it cannot be read.
std::optional<Recording> DecodeRecording(const std::string& path);

// The frames [first, last) to keep: one whole call and at most 10 ms of the silence around it.
struct CallSpan {
    size_t first = 0, last = 0;
};
// The best single call: of the runs of sound that silence separates, the loudest that lasts
// 0.4 to 1.6 s; when every run is shorter, the loudest group of consecutive runs that is long
// enough (two grunts of one "oink oink"). Nothing when no call fits.
std::optional<CallSpan> FindCall(const Recording& r);

// Windowed-sinc resampling of mono samples; the same rate returns the samples unchanged.
Sound Resample(const Sound& mono, int fromRate, int toRate);

// The voice made of a recording's best call: cut, resampled to SampleRate, faded in and out
// over 5 ms. `from` and `to` are the call's place in the recording, in seconds.
struct Voice {
    Sound sound;
    double from = 0, to = 0;
};
std::optional<Voice> CutVoice(const Recording& r);

}  // namespace assetgen
