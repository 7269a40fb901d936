// The machine's clocks on SDL2, or the test host's manual clock.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <SDL.h>

#include "platform/test_host.h"
#include "platform/test_host_local.h"

namespace Platform {

uint64_t PerformanceCounter() {
    if (TestHost::IsEnabled()) return TestHost::ReadClock();
    return SDL_GetPerformanceCounter();
}

uint64_t PerformanceFrequency() {
    if (TestHost::IsEnabled()) return 1000000;
    return SDL_GetPerformanceFrequency();
}

uint32_t TickMilliseconds() {
    if (TestHost::IsEnabled()) return static_cast<uint32_t>(TestHost::ReadClock() / 1000);
    return SDL_GetTicks();
}

}  // namespace Platform
