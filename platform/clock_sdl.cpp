// The machine's clocks on SDL2.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"

#include <SDL.h>

namespace Platform {

uint64_t PerformanceCounter() {
    return SDL_GetPerformanceCounter();
}

uint64_t PerformanceFrequency() {
    return SDL_GetPerformanceFrequency();
}

uint32_t TickMilliseconds() {
    return SDL_GetTicks();
}

}  // namespace Platform
