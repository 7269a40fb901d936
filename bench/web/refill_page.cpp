// The browser benchmark of the music's refills: the real screens switched every few seconds with their music playing, and the sound device's watch over the stream published to the page.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/screen.h"
#include "games/screens.h"
#include "tests/sound/device_watch.h"

namespace {

// Each game from the menu and back, as a child goes: every switch loads the pictures
// and sounds of the screen entered and starts its music. Visit 2k is the menu, visit
// 2k + 1 the table's game k + 1.
const ScreenEntry& Visit(int visit) {
    return visit % 2 == 0 ? Screens[0] : Screens[1 + (visit / 2) % (ScreenCount - 1)];
}
// About three seconds a screen at the game's frame rate.
constexpr int FramesPerScreen = 200;

}  // namespace

int main(int, char**) {
    GameWindow window;
    if (!CreateGameWindow(640, 480, 16, false, "refills")) return 1;
    MusicEnabled = 1;
    std::vector<double> switches;
    int current = 0;
    Visit(current).init();
    ResetStreamWatch();
    for (long frame = 1;; ++frame) {
        if (frame % FramesPerScreen == 0) {
            const double begun = emscripten_get_now();
            Visit(current).release();
            current = (current + 1) % (2 * (ScreenCount - 1));
            Visit(current).init();
            switches.push_back(emscripten_get_now() - begun);
        }
        if (CurrentFrameRoutine != nullptr) CurrentFrameRoutine();
        ResetView();
        PresentFrame(true);
        const StreamWatch watch = ReadStreamWatch();
        std::vector<double> sorted = switches;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        const double longest = sorted.empty() ? 0 : sorted.back();
        EM_ASM({
            var w = Module.benchWatch = {};
            w.refills = $0;
            w.late = $1;
            w.leastLeadBytes = $2;
            w.switches = $3;
            w.switchMedianMs = $4;
            w.switchLongestMs = $5;
        }, double(watch.refillsDone), double(watch.lateRefills), double(watch.leastLeadBytes),
           double(switches.size()), median, longest);
    }
}
