// The test host: scripted mouse, keys and clock, recorded dialogs and frames, for tests that drive the real program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/test_host.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <atomic>

#include "engine/input/input.h"
#include "platform/system_local.h"
#include "platform/test_host_local.h"

namespace TestHost {
namespace {

// The main thread owns everything here except Foreground, which a test thread may
// flip while the main thread waits in the background.
bool Enabled = false;
int MouseX = 0;
int MouseY = 0;
bool MouseDown = false;
int ReadsUntilRelease = 0;  // of a press by PressMouseButtonFor; 0 for none
bool Keys[KeyCount] = {};
bool Scancodes[512] = {};
uint64_t ClockMicroseconds = 0;
uint64_t ClockStep = 1000;
std::atomic<bool> Foreground{true};
std::vector<RecordedMessage> Messages;
std::vector<std::string> Documents;
std::string ExeFolder;
uint32_t NoticeType = 0;
bool CaptureRequested = false;
bool CaptureReady = false;
CapturedFrame Capture;

enum Notice { FocusNotice = 1, CloseNotice = 2 };

void PushNotice(Notice notice, bool flag) {
    if (NoticeType == 0 || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    SDL_zero(event);
    event.type = NoticeType;
    event.user.code = notice;
    event.user.data1 = flag ? &Enabled : nullptr;
    SDL_PushEvent(&event);
}

}  // namespace

void Enable() {
    if (Enabled) return;
    Enabled = true;
    if (const char* driver = Platform::TestHostVideoDriver()) SDL_setenv("SDL_VIDEODRIVER", driver, 1);
    NoticeType = SDL_RegisterEvents(1);
}

bool IsEnabled() { return Enabled; }

void SetMouse(int x, int y) {
    MouseX = x;
    MouseY = y;
}

void SetMouseButton(bool down) {
    MouseDown = down;
    ReadsUntilRelease = 0;
}

void PressMouseButtonFor(int reads) {
    MouseDown = reads > 0;
    ReadsUntilRelease = reads;
}

void SetKey(uint8_t keyId, bool down) {
    if (keyId < KeyCount) Keys[keyId] = down;
}

void SetScancode(uint16_t scancode, bool down) {
    if (scancode < 512) Scancodes[scancode] = down;
}

void ReleaseAllKeys() {
    for (bool& key : Keys) key = false;
    for (bool& key : Scancodes) key = false;
}

void SetClock(uint32_t milliseconds) { ClockMicroseconds = uint64_t(milliseconds) * 1000; }

void SetClockStep(uint32_t microseconds) { ClockStep = microseconds; }

void SetForeground(bool foreground) {
    Foreground = foreground;
    PushNotice(FocusNotice, foreground);
}

void RequestWindowClose() { PushNotice(CloseNotice, true); }

void SendQuitRequest() {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void QueueMouseMotions(int count) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    for (int i = 0; i < count; ++i) {
        event.motion.x = 100 + i % 2;
        event.motion.y = 100;
        event.motion.xrel = i % 2 ? 1 : -1;
        SDL_PushEvent(&event);
    }
}

// In SDL's order: the touch mouse's motion and button first, then the finger.
void SetFinger(int x, int y, bool down) {
    SDL_Event event;
    if (down) {
        SDL_zero(event);
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.which = SDL_TOUCH_MOUSEID;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    SDL_zero(event);
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    SDL_zero(event);
    event.tfinger.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.x = x / 640.0f;
    event.tfinger.y = y / 480.0f;
    SDL_PushEvent(&event);
    SetMouse(x, y);
    SetMouseButton(down);
}

void MoveMouse(int x, int y) {
    SDL_Event event;
    SDL_zero(event);
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    SetMouse(x, y);
}

int QueuedEventCount() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::vector<RecordedMessage> TakeMessages() {
    std::vector<RecordedMessage> taken;
    taken.swap(Messages);
    return taken;
}

std::vector<std::string> TakeOpenedDocuments() {
    std::vector<std::string> taken;
    taken.swap(Documents);
    return taken;
}

void SetExeFolder(const std::string& folder) { ExeFolder = folder; }

void CaptureNextFrame() {
    CaptureRequested = true;
    CaptureReady = false;
}

bool TakeCapturedFrame(CapturedFrame* frame) {
    if (!CaptureReady) return false;
    *frame = std::move(Capture);
    Capture = CapturedFrame();
    CaptureReady = false;
    return true;
}

bool IsSystemCursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

bool IsForeground() { return Foreground; }

bool IsKeyDown(uint8_t keyId) { return keyId < KeyCount && Keys[keyId]; }

bool IsScancodeDown(uint16_t scancode) {
    return scancode != 0 && scancode < 512 && Scancodes[scancode];
}

void ReadMouse(int* x, int* y, bool* leftDown) {
    *x = MouseX;
    *y = MouseY;
    *leftDown = MouseDown;
    if (ReadsUntilRelease > 0 && --ReadsUntilRelease == 0) MouseDown = false;
}

uint64_t ReadClock() {
    uint64_t now = ClockMicroseconds;
    ClockMicroseconds += ClockStep;
    return now;
}

void RecordMessage(const char* caption, const char* text) {
    Messages.push_back({caption, text});
}

void RecordDocument(const char* pathOrAddress) { Documents.emplace_back(pathOrAddress); }

const std::string& ExeFolderOverride() { return ExeFolder; }

uint32_t NoticeEventType() { return NoticeType; }

void BeforeSwap(int viewportX, int viewportY, int viewportWidth, int viewportHeight) {
    if (!CaptureRequested) return;
    CaptureRequested = false;
    Capture.width = viewportWidth;
    Capture.height = viewportHeight;
    Capture.rgba.assign(size_t(viewportWidth) * viewportHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewportX, viewportY, viewportWidth, viewportHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 Capture.rgba.data());
    CaptureReady = true;
}

}  // namespace TestHost
