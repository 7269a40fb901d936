// The engine side of the start-up benchmark: the entry's window steps up to its first frame of its own (both buffers black).
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>

#include <cstdio>

#include "engine/graphics/graphics.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"

// Writes two lines, whose arrival the benchmark times: when CreateGameWindow has
// presented its cleared frame and returned, and when the entry's own first frame is
// presented.
int main(int, char**) {
    new GameWindow();
    if (!CreateGameWindow(640, 480, 16, false, "Kipolo")) return 1;
    glFinish();
    std::puts("window ready");
    std::fflush(stdout);
    SetTextureRectangleAvailable(false);
    SetSmoothFiltering(true);
    SetView(0, 0, 0, 1, true);
    PresentFrame(true);
    glFinish();
    std::puts("first frame");
    std::fflush(stdout);
    DestroyGameWindow();
    return 0;
}
