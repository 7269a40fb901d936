// Test support: the game window on the offscreen driver under the test host, frames run one by one, pixels read back.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/host_fixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/graphics/graphics.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "platform/test/test_host.h"
#include "platform/video.h"

namespace {

bool Started = false;
GameWindow* Window = nullptr;
// The test host from the process's start: a fixture's members may report an error
// before StartTestWindow runs, and a report must be recorded, never shown in a box
// that waits for a click on whatever display the tests run beside.
const bool EnabledAtStart = (TestHost::Enable(), true);
TestHost::CapturedFrame LastFrame;

// Logical (x, y), y down, to the drawable pixel that shows it, GL's y up.
void ToDrawable(int x, int y, int* drawableX, int* drawableY) {
    Platform::Viewport viewport = Platform::CurrentGameViewport();
    int logicalWidth = Platform::GameLogicalWidth(), logicalHeight = Platform::GameLogicalHeight();
    *drawableX = viewport.x + x * viewport.width / logicalWidth;
    *drawableY = viewport.y + (logicalHeight - 1 - y) * viewport.height / logicalHeight;
}

}  // namespace

void StartTestWindow() {
    if (Started) return;
    Started = true;
    TestHost::Enable();
    TestHost::SetExeFolder(BuildFolder());
    Window = new GameWindow();
    if (!CreateGameWindow(640, 480, 16, true, "Kipolo test")) {
        std::fprintf(stderr, "StartTestWindow: no OpenGL context on the offscreen driver\n");
        std::abort();
    }
    SetTextureRectangleAvailable(false);
    SetSmoothFiltering(true);
    SetView(0, 0, 0, 1, true);
    PresentFrame(true);
    SetClearColor(0, 0, 0, 1);
    SetView(0, 0, 0, 1, true);
    ResetView();
}

void LoadTestCursor() { LoadMouseCursor(ResolveDataPath("data\\gfx\\arrow.tga")); }

void RunTurns(int n) {
    for (int turn = 0; turn < n; ++turn) {
        if (turn == n - 1) TestHost::CaptureNextFrame();
        RunMainLoopTurn();
    }
    if (n > 0 && !TestHost::TakeCapturedFrame(&LastFrame)) LastFrame = TestHost::CapturedFrame();
}

int PullTurnOfAudio() {
    static std::vector<int16_t> buffer(2 * AudioFramesPerTurn);
    TestHost::PullAudio(buffer.data(), AudioFramesPerTurn);
    int loudest = 0;
    for (int16_t sample : buffer) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

int TurnWithSound() {
    RunMainLoopTurn();
    return PullTurnOfAudio();
}

Pixel ReadPixel(int x, int y) {
    int drawableX = 0, drawableY = 0;
    ToDrawable(x, y, &drawableX, &drawableY);
    unsigned char rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(drawableX, drawableY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Pixel CapturedFramePixel(const TestHost::CapturedFrame& frame, int x, int y) {
    if (frame.width <= 0 || frame.height <= 0) return {0, 0, 0, 0};
    int logicalWidth = Platform::GameLogicalWidth(), logicalHeight = Platform::GameLogicalHeight();
    int column = x * frame.width / logicalWidth;
    int row = (logicalHeight - 1 - y) * frame.height / logicalHeight;
    if (column < 0 || column >= frame.width || row < 0 || row >= frame.height) return {0, 0, 0, 0};
    const uint8_t* p = &frame.rgba[(size_t(row) * frame.width + column) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Pixel FramePixel(int x, int y) { return CapturedFramePixel(LastFrame, x, y); }

std::string BuildFolder() { return KIPOLO_BUILD_FOLDER; }

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':')
            return std::stol(line.substr(length + 1));
    return -1;
}
