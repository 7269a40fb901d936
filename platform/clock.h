// The machine's clocks on SDL.
#pragma once

#include <cstdint>

namespace Platform {

uint64_t PerformanceCounter();
// Counts per second; 0 when there is no high-resolution counter.
uint64_t PerformanceFrequency();
// Milliseconds since SDL started.
uint32_t TickMilliseconds();

}  // namespace Platform
