// The test backend's window system: invisible windows welcome, the focus and the close request as the test sends them, frames captured before their swap.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl_local.h"
#include "platform/test/test_host.h"
#include "platform/machine.h"

namespace {

// The main thread owns everything here except Foreground, which a test thread may
// flip while the main thread waits in the background.
std::atomic<bool> Foreground{true};
bool CaptureRequested = false;
bool CaptureReady = false;
TestHost::CapturedFrame Capture;

// An event of the game window, as the window system sends it; one of no window when
// none is open.
void PushWindowEvent(Uint8 which) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    if (SDL_Window* window = Platform::GameSdlWindow()) event.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
}

// A copy of what waits, oldest first, left in the queue.
std::vector<SDL_Event> PeekQueue() {
    std::vector<SDL_Event> events(
        std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)));
    int peeked = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_PEEKEVENT,
                                SDL_FIRSTEVENT, SDL_LASTEVENT);
    events.resize(std::max(0, peeked));
    return events;
}

}  // namespace

namespace TestHost {

void SetForeground(bool foreground) {
    Foreground = foreground;
    PushWindowEvent(foreground ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void RequestWindowClose() { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }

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

int QueuedEventCount(Queued which) {
    switch (which) {
    case Queued::Any: break;
    case Queued::Motions:
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    case Queued::EndRequests: {
        int count = 0;
        for (const SDL_Event& event : PeekQueue()) {
            if (event.type == SDL_QUIT) ++count;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ++count;
        }
        return count;
    }
    }
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::string QueuedEventTypes() {
    std::string types;
    Uint32 last = 0;
    int run = 0;
    auto endRun = [&] {
        if (run == 0) return;
        char text[32];
        std::snprintf(text, sizeof text, run > 1 ? "%s0x%x x%d" : "%s0x%x", types.empty() ? "" : ", ",
                      last, run);
        types += text;
    };
    for (const SDL_Event& event : PeekQueue()) {
        if (event.type != last) {
            endRun();
            last = event.type;
            run = 0;
        }
        ++run;
    }
    endRun();
    return types.empty() ? "nothing" : types;
}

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

}  // namespace TestHost

namespace Platform {

bool AcceptsInvisibleWindow() { return true; }

// The test hands out the focus: the window system is never asked for it.
void TakeInputFocus(SDL_Window*) {}

bool HasInputFocus(SDL_Window*) { return Foreground; }

void BeforeSwap(const Viewport& viewport) {
    if (!CaptureRequested) return;
    CaptureRequested = false;
    Capture.width = viewport.width;
    Capture.height = viewport.height;
    Capture.rgba.assign(size_t(viewport.width) * viewport.height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, Capture.rgba.data());
    CaptureReady = true;
}

}  // namespace Platform
