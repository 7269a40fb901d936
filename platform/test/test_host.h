// Lets a test stand in for the user and the machine: scripted mouse, keys and clock, a pulled sound device, recorded dialogs.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A test program links this backend on top of the SDL one, in place of the user's
// machine. In such a program:
// - video runs on the driver Enable() chose;
// - the mouse, its left button and the keys answer what the test set, the mouse in
//   logical 640x480 screen pixels;
// - the clock is manual: every read advances it by the step (1 ms unless set), so a
//   frame's busy wait ends after a fixed number of reads and frames are repeatable;
// - the window has the input focus when the test says so (SetForeground);
// - message boxes and opened documents are recorded instead of shown;
// - the sound device is not a real one: PullAudio runs the mixer by hand;
// - the program's folder is the one set with SetExeFolder (default: the folder of
//   the running binary).
namespace TestHost {

struct RecordedMessage {
    std::string caption;
    std::string text;
};

// Must come before anything else touches the platform (before CreateGameWindow and
// before the first SoundSample). Puts video on SDL's offscreen driver where that has
// GL (EGL on Linux: a real Mesa GL context, no display); elsewhere on the system's
// own driver, whose windows then appear on the display the tests run on.
void Enable();
bool IsEnabled();

void SetMouse(int x, int y);
void SetMouseButton(bool down);
// A press held while the program looks at the mouse this many times (its position or
// its button, each read counts), then let go: for code that waits for the release.
void PressMouseButtonFor(int reads);
void SetKey(uint8_t keyId, bool down);
// A physical key by its scancode (USB HID keyboard usage), for tests of the key
// table: IsKeyDown then answers as the key table maps it. The layout is the
// driver's default, US.
void SetScancode(uint16_t scancode, bool down);
// Releases the keys set either way.
void ReleaseAllKeys();

// Milliseconds of the clock now, and the amount each read adds (microseconds).
void SetClock(uint32_t milliseconds);
void SetClockStep(uint32_t microseconds);

// Whether the game window has the input focus; false makes PresentFrame's
// background wait block until a test thread sets it back or the window is gone.
// Either way the window also receives the focus change as an event, as from the
// window system. Safe from any thread.
void SetForeground(bool foreground);
// The window system's close request (the title bar's close button), delivered as an
// event that the next PumpOneMessage handles. Safe from any thread.
void RequestWindowClose();
// The system's request to end the program (SIGTERM, a logout), delivered as the quit
// event SDL makes of it. Safe from any thread.
void SendQuitRequest();
// Queues count real pointer motions, as SDL queues those the window system reports,
// one event each, behind whatever waits already.
void QueueMouseMotions(int count);
// SDL's translation of a finger on the touch screen, as it reaches the program in a
// browser: the finger's event and the mouse events SDL makes of it (the touch mouse
// moved to (x, y) and its left button pressed, or let go) queued, and the mouse set
// to match at once. A touch and its lift with no frame between are a tap that fell
// between two frames.
void SetFinger(int x, int y, bool down);
// A real mouse moved to (x, y): its motion queued and the mouse set there.
void MoveMouse(int x, int y);
// How many events wait in SDL's queue: all of them, the pointer's motions, or the
// requests to end (the window's close request and the system's quit).
enum class Queued { Any, Motions, EndRequests };
int QueuedEventCount(Queued which = Queued::Any);
// For a failure's message: the SDL types of what waits, oldest first, in hex, runs of
// one type counted ("0x400 x3000, 0x200").
std::string QueuedEventTypes();

std::vector<RecordedMessage> TakeMessages();
std::vector<std::string> TakeOpenedDocuments();

// Takes effect at the next InitExeFolder (CreateGameWindow runs it).
void SetExeFolder(const std::string& folder);

// The logical screen as it is about to be swapped, read back from the viewport:
// width x height RGBA bytes, the bottom row first (GL's order).
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
// Captures the frame of the next swap (PresentFrame), just before it.
void CaptureNextFrame();
// False when no capture was requested or no swap has happened since.
bool TakeCapturedFrame(CapturedFrame* frame);

bool IsSystemCursorShown();

// Runs the sound device's callback for this many stereo frames at 44100 Hz into
// out (2 x frames signed 16-bit samples). Silence when no device is open.
void PullAudio(int16_t* out, int frames);
// Makes opening the sound device fail, as on a machine without sound.
void SetAudioAvailable(bool available);

}  // namespace TestHost
