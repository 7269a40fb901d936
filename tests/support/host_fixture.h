// Test support: the game window on the offscreen driver under the test host, frames run one by one, pixels read back.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/test/test_host.h"

// Once per test binary: TestHost::Enable(), the program folder set to the build
// folder (so "data\..." resolves to the generated data), CreateGameWindow(640, 480,
// 16, true, "Kipolo test"), SetTextureRectangleAvailable(false),
// SetSmoothFiltering(true), the view reset and both buffers cleared to black.
// Later calls do nothing. Aborts the test binary with a message when no GL context
// can be had.
void StartTestWindow();

// Loads the cursor picture like the program entry does (for tests that run whole
// main-loop turns).
void LoadTestCursor();

// n whole turns of the main loop (the current frame routine, ResetView, the cursor,
// PresentFrame). The frame of the last turn is captured just before its swap, for
// FramePixel.
void RunTurns(int n);

struct Pixel {
    uint8_t r, g, b, a;
};
// The pixel at logical screen position (x, y), y down, read now with glReadPixels
// from the buffer being drawn (for tests that draw directly, before any swap).
Pixel ReadPixel(int x, int y);
// What the sound device hands out during one capped 14 ms frame at 44100 Hz.
constexpr int AudioFramesPerTurn = 617;
// Pulls one turn's share of sound from the device, as it would in real time;
// answers the loudest sample of it.
int PullTurnOfAudio();
// One main-loop turn, without a frame capture, and its share of sound; answers the
// loudest sample the mixer gave in it.
int TurnWithSound();

// The same position in the frame captured by the last RunTurns.
Pixel FramePixel(int x, int y);
// The same position in a frame the test host captured; black outside it.
Pixel CapturedFramePixel(const TestHost::CapturedFrame& frame, int x, int y);

// The folder that holds the generated data folder (the build folder).
std::string BuildFolder();

// A field of /proc/self/status in kB ("VmSize", "VmRSS", "VmHWM"); -1 when absent.
long StatusKilobytes(const char* field);
