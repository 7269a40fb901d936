// The browser side of the host: frames paced on the page's animation frames, a visible tab is in front, the page owns full screen, GL is WebGL 1.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/sdl_local.h"
#include "platform/system.h"

namespace {

// Resumes the program in the page's next animation frame (the program is built with
// ASYNCIFY, and this unwinds to the page's event loop meanwhile); a tenth of a second
// stands in for a frame where none comes, as in a hidden tab. Both wake-ups go through
// the runtime's own safe callbacks, which keep it alive while they wait and end it once
// main has returned (the door); the later of the two does nothing.
EM_JS(void, AwaitAnimationFrame, (), {
    Asyncify.handleSleep(function(wakeUp) {
        var woken = false;
        var wake = function() {
            if (woken) return;
            woken = true;
            wakeUp();
        };
        Browser.safeRequestAnimationFrame(wake);
        safeSetTimeout(wake, 100);
    });
});

bool GaveTurnThisFrame = false;

}  // namespace

namespace Platform {

// A frame is drawn right after one of the page's animation frames, so that the page
// shows each frame it is given and has its own turns between them. The cap's loop
// around this waits for further animation frames until the frame's minimum length has
// passed, so that a display of more than 60 Hz plays the games no faster. The page
// takes its input and plays the sound meanwhile.
void SpendFrameWait(uint32_t) {
    AwaitAnimationFrame();
    GaveTurnThisFrame = true;
}

void EndFrameTurn() {
    if (!GaveTurnThisFrame) AwaitAnimationFrame();
    GaveTurnThisFrame = false;
}

bool IsWindowInForeground(SDL_Window*) {
    return EM_ASM_INT({ return document.visibilityState == "visible" ? 1 : 0; }) != 0;
}

void RequestGlProfile() {}

bool WindowTakesFullScreen() { return false; }

// The pictures are 640 x 480: on a tablet's two or three device pixels a CSS pixel, a
// canvas of device pixels would give the GPU four to nine times the pixels to fill for
// no more detail, and a school Chromebook's frames would pay for it.
bool WindowDrawsAtDevicePixels() { return false; }

// A game pushes one history entry; the back gesture pops it, and that popstate is the
// request. A game left otherwise takes its entry back itself, and the popstate that
// answers is not a request. Leaving full screen in a game is a request too: some
// browsers keep the Escape that leaves it from the page.
void NoteGameScreen(bool inGame) {
    EM_ASM({
        var back = Module.kipoloBack;
        if (!back) {
            back = Module.kipoloBack = {};
            back.inGame = false;
            back.requested = false;
            back.ownPops = 0;
            window.addEventListener("popstate", function() {
                if (back.ownPops > 0) {
                    back.ownPops -= 1;
                } else if (back.inGame) {
                    back.inGame = false;
                    back.requested = true;
                }
            });
            var leftFullScreen = function() {
                if (back.inGame && !(document.fullscreenElement || document.webkitFullscreenElement))
                    back.requested = true;
            };
            document.addEventListener("fullscreenchange", leftFullScreen);
            document.addEventListener("webkitfullscreenchange", leftFullScreen);
        }
        if ($0 && !back.inGame) {
            history.pushState({ kipoloGame: true }, "");
            back.inGame = true;
        } else if (!$0 && back.inGame) {
            back.inGame = false;
            back.ownPops += 1;
            history.back();
        }
    }, inGame);
}

// The page sets Module.kipoloDataIn once the data package's files are in the file system;
// a page that starts the program only after that has it set before main.
void AwaitDataFolder() {
    while (EM_ASM_INT({ return Module.kipoloDataIn ? 1 : 0; }) == 0) emscripten_sleep(5);
}

bool TakeBackRequest() {
    return EM_ASM_INT({
        var back = Module.kipoloBack;
        if (!back || !back.requested) return 0;
        back.requested = false;
        return 1;
    }) != 0;
}

}  // namespace Platform
