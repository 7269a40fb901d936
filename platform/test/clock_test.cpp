// The test backend's clock: manual, a step further at every read, so that frames repeat exactly.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"
#include "platform/test/test_host.h"

namespace {

// Main thread only; microseconds.
uint64_t ClockMicroseconds = 0;
uint64_t ClockStep = 1000;

uint64_t ReadClock() {
    uint64_t now = ClockMicroseconds;
    ClockMicroseconds += ClockStep;
    return now;
}

}  // namespace

namespace TestHost {

void SetClock(uint32_t milliseconds) { ClockMicroseconds = uint64_t(milliseconds) * 1000; }

void SetClockStep(uint32_t microseconds) { ClockStep = microseconds; }

}  // namespace TestHost

namespace Platform {

uint64_t PerformanceCounter() { return ReadClock(); }

uint64_t PerformanceFrequency() { return 1000000; }

uint32_t TickMilliseconds() { return static_cast<uint32_t>(ReadClock() / 1000); }

}  // namespace Platform
