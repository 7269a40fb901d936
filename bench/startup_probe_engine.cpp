// The engine side of the start-up benchmark: the entry's window steps up to its first frame of its own (both buffers black).
#include <GL/gl.h>

#include <cstdio>
#include <ctime>

#include "engine/graphics/graphics.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"

namespace {

long long Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

// Prints two clock readings: when CreateGameWindow has presented its cleared frame
// and returned, and when the entry's own first frame is presented.
int main(int, char**) {
    new GameWindow();
    if (!CreateGameWindow(640, 480, 16, false, "Kipolo")) return 1;
    glFinish();
    long long windowReady = Now();
    SetTextureRectangleAvailable(false);
    SetSmoothFiltering(true);
    SetView(0, 0, 0, 1, true);
    PresentFrame(true);
    glFinish();
    long long firstFrame = Now();
    std::printf("%lld %lld\n", windowReady, firstFrame);
    DestroyGameWindow();
    return 0;
}
