// The machine seam: what a machine backend defines, the user's machine (machine_sdl) or a test's (machine_test), chosen by the program's link.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

struct SDL_Window;

// Each backend defines every function declared here, one file for each section below:
// machine_sdl in input_sdl, clock_sdl, audio_sdl, shell_sdl and window_system_sdl;
// machine_test in their platform/test/*_test.cpp counterparts. A function added here
// must be added to both. Each machine also brings the system's music worker (worker.h):
// worker_thread.cpp, or worker_shared.cpp in the browser, which gives the program one
// thread. The SDL backend's files define nothing else with external linkage; the test
// backend's define, besides, the controls that its tests call.
namespace Platform {

// --- Input: the keys and the mouse as the machine holds them.

struct MouseState {
    int x, y;  // logical screen pixels
    // Also down until the next event pump for a press that began since the last one,
    // when its release came before any pump saw it down: a short tap counts.
    bool leftDown;
    // Left presses begun since the program started, as the window system reported
    // them; a release and a new press between two pumps change it while the button
    // stays down.
    uint32_t presses;
};
// Key keyId of the key table, resolved to up to two scancodes (0 = none): down when
// either is down.
bool IsTableKeyDown(uint8_t keyId, uint16_t scancode, uint16_t alternate);
// In full screen the position is kept inside the logical screen, also on the bars.
MouseState ReadMouse();

// --- Clock.

uint64_t PerformanceCounter();
// Counts per second; 0 when there is no high-resolution counter.
uint64_t PerformanceFrequency();
// Milliseconds since the platform started.
uint32_t TickMilliseconds();

// --- Sound device: one 44100 Hz stereo 16-bit output whose callback the machine runs.

constexpr int AudioDeviceRate = 44100;
// Fills out with frames interleaved stereo frames. Runs on the machine's audio thread
// (a test's pulled device runs it on the thread that pulls), always with the device
// lock held.
using AudioCallback = void (*)(int16_t* out, int frames);
// Opens the default output and starts calling callback. False when there is no
// sound output (no audio system, no card, or a test made it unavailable);
// then nothing else needs calling.
bool OpenAudioDevice(AudioCallback callback);
// While the device lock is held the callback is not running. Not re-entrant: a
// holder must not take it again.
void LockAudioDevice();
void UnlockAudioDevice();
// When this returns the callback is not running and will not run again.
void CloseAudioDevice();

// --- Shell: the program's folder, message boxes and opened documents.

// The folder of the executable without its trailing separator; empty when unknown.
std::string ExecutableFolder();
// Shows a modal box with an OK button (also on standard error, since there may be no
// display to show it on). ownedByGameWindow makes the game window its owner when it
// exists.
void ShowMessageBox(const char* caption, const char* text, bool ownedByGameWindow);
void OpenUrl(const char* pathOrAddress);

// --- Window system: what the game window leaves to the one it runs on. Only the
// platform's own window code calls these.

// Whether a window nobody sees (SDL's offscreen or dummy driver) will do. On the
// user's desktop it would wait for ever for the focus: it counts as no window.
bool AcceptsInvisibleWindow();
// Called once the window is shown and raised.
void TakeInputFocus(SDL_Window* window);
bool HasInputFocus(SDL_Window* window);
// Called with the game's context current just before every swap; viewport is the one
// ApplyGameViewport set.
void BeforeSwap(const Viewport& viewport);

}  // namespace Platform
