// The program's clock and the end of every frame.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Minimum milliseconds from one frame end to the next.
constexpr uint32_t FrameInterval = 14;

void InitClock();
// Milliseconds from a fixed origin; wraps modulo 2^32, only differences mean anything.
uint32_t GetMilliseconds();
// Swaps, handles one window event, holds the frame cap (a busy wait, on purpose) and
// blocks while the window is in the background, until it is back, gone or a quit is
// requested.
void PresentFrame(bool waitWhileInactive);
