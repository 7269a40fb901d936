// The machine's clocks on SDL.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Platform {

uint64_t PerformanceCounter();
// Counts per second; 0 when there is no high-resolution counter.
uint64_t PerformanceFrequency();
// Milliseconds since SDL started.
uint32_t TickMilliseconds();

// Called over and over while the frame cap waits, with the milliseconds still to
// wait. The desktop spins on purpose (precision over processor use) and returns at
// once; a browser tab hands the time to the page until its next animation frame: the
// page must have its turn between frames to show them, play sound and serve the music
// worker's file reads.
void SpendFrameWait(uint32_t milliseconds);
// Called once at the end of every frame, after the wait: a browser tab waits for the
// page's next animation frame also when the frame took longer than the cap.
void EndFrameTurn();

}  // namespace Platform
