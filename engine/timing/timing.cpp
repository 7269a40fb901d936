// The program's clock and the end of every frame: swap, one window event, the frame cap, the background wait.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/timing/timing.h"

#include "engine/window/window.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

bool HighResolution = false;
uint64_t CounterFrequency = 0;
uint32_t LastFrameEnd = 0;

}  // namespace

void InitClock() {
    CounterFrequency = Platform::PerformanceFrequency();
    HighResolution = CounterFrequency != 0;
}

uint32_t GetMilliseconds() {
    if (!HighResolution) return Platform::TickMilliseconds();
    // Split so that count x 1000 cannot overflow: a nanosecond counter would after
    // about 106 days of uptime. The value is the same as (count x 1000) / frequency.
    uint64_t count = Platform::PerformanceCounter();
    uint64_t whole = count / CounterFrequency;
    uint64_t rest = count % CounterFrequency;
    return static_cast<uint32_t>(whole * 1000 + rest * 1000 / CounterFrequency);
}

void PresentFrame(bool waitWhileInactive) {
    uint32_t t0 = GetMilliseconds();
    if (FrameInterval != 0 && IsSwapControlAvailable()) Platform::SetSwapIntervalOne();
    Platform::SwapGameWindow();
    PumpOneMessage();

    // A busy wait on purpose on the desktop: precision over processor use.
    if (FrameInterval != 0 && uint32_t(t0 - LastFrameEnd) <= FrameInterval) {
        uint32_t waited;
        while ((waited = uint32_t(GetMilliseconds() - LastFrameEnd)) < FrameInterval)
            Platform::SpendFrameWait(FrameInterval - waited);
    }
    Platform::EndFrameTurn();
    LastFrameEnd = GetMilliseconds();

    if (!waitWhileInactive) return;
    if (IsGameWindowForeground() || !IsGameWindowAlive() || IsQuitRequested()) return;
    // Blocks without using the processor until the window is back or gone, or until
    // the system or the user asks the program to end: a minimised game answers a
    // logout or a shutdown at once.
    for (;;) {
        WaitForOneMessage();
        if (IsGameWindowForeground()) break;
        if (!IsGameWindowAlive()) break;
        if (IsQuitRequested()) break;
    }
}
