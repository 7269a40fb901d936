// Play to first sample: from Play to the moment the sound device's callback hands out a buffer's first frame, on whichever device the program opens.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// A click of 8192 bytes on the device, played again and again from its start. A
// notification at offset 0 is set by the mixer as it mixes that frame, which is when
// the device's callback hands it out.
class PlayLatencyProbe {
public:
    PlayLatencyProbe();
    ~PlayLatencyProbe();
    PlayLatencyProbe(const PlayLatencyProbe&) = delete;
    PlayLatencyProbe& operator=(const PlayLatencyProbe&) = delete;
    // False when no device could be opened.
    bool Ready() const;
    // Seconds from Play to the first frame handed out, one play a call; each play
    // starts at another point of the device's period.
    double PlayOnce();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
