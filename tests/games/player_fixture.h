// The fixture of the menu, slice, memory and bloc tests: the test window, a scripted player's clicks and keys, sound heard through the pulled mixer, reference pixels.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "games/screen.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

// Each test runs in a process of its own under ctest, so a screen's state that
// lives for the whole run starts from its initial values in every test.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        LoadTestCursor();
        MusicEnabled = 0;
        TestHost::ReleaseAllKeys();
        TestHost::SetMouseButton(false);
        ParkMouse();
    }

    // A corner where no screen has anything to click or hover.
    static void ParkMouse() { TestHost::SetMouse(637, 3); }

    // Button down for one turn at (x, y), then up for one turn.
    static void Click(int x, int y) {
        TestHost::SetMouse(x, y);
        TestHost::SetMouseButton(true);
        RunTurns(1);
        TestHost::SetMouseButton(false);
        RunTurns(1);
    }

    static void PressKey(uint8_t key, int turnsDown = 1) {
        TestHost::SetKey(key, true);
        RunTurns(turnsDown);
        TestHost::SetKey(key, false);
    }

    // Runs the mixer until every effect started so far has played out.
    static void DrainAudio() {
        std::vector<int16_t> out(2 * 44100);
        for (int second = 0; second < 10; ++second) TestHost::PullAudio(out.data(), 44100);
    }

    // The loudest sample of the next `frames` stereo frames the mixer gives.
    static int Loudness(int frames) {
        std::vector<int16_t> out(2 * static_cast<size_t>(frames));
        TestHost::PullAudio(out.data(), frames);
        int loudest = 0;
        for (int16_t s : out) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        return loudest;
    }
};

struct ScreenPoint {
    int x, y;
};

struct ReferencePixel {
    ScreenPoint at;
    Pixel colour;
};

// Draws `draw` once over black and once over white and keeps the candidate points
// where both agree: there the drawn picture is opaque, so a frame that draws the
// same thing the same way must show exactly this colour whatever lies beneath.
inline std::vector<ReferencePixel> OpaqueReference(const std::function<void()>& draw,
                                                   const std::vector<ScreenPoint>& candidates) {
    std::vector<Pixel> overBlack, overWhite;
    for (float shade : {0.0f, 1.0f}) {
        ResetView();
        FillRect(0, 0, 640, 480, shade, shade, shade, 1);
        draw();
        ResetView();
        for (const ScreenPoint& p : candidates) {
            (shade == 0 ? overBlack : overWhite).push_back(ReadPixel(p.x, p.y));
        }
    }
    std::vector<ReferencePixel> opaque;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Pixel& b = overBlack[i];
        const Pixel& w = overWhite[i];
        if (b.r == w.r && b.g == w.g && b.b == w.b) opaque.push_back({candidates[i], b});
    }
    return opaque;
}

// A grid of points inside the rectangle, its edges left out.
inline std::vector<ScreenPoint> GridIn(int x1, int y1, int x2, int y2, int steps) {
    std::vector<ScreenPoint> points;
    for (int i = 1; i < steps; ++i) {
        for (int j = 1; j < steps; ++j) {
            points.push_back({x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * j / steps});
        }
    }
    return points;
}

inline bool CloseTo(const Pixel& a, const Pixel& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Every reference point must show its colour in the last captured frame.
inline void ExpectFrameShows(const std::vector<ReferencePixel>& reference, const char* what) {
    ASSERT_FALSE(reference.empty()) << what << ": no opaque point to check";
    for (const ReferencePixel& r : reference) {
        const Pixel seen = FramePixel(r.at.x, r.at.y);
        EXPECT_TRUE(CloseTo(seen, r.colour))
            << what << " at (" << r.at.x << ", " << r.at.y << "): expected rgb(" << int(r.colour.r)
            << ", " << int(r.colour.g) << ", " << int(r.colour.b) << "), frame shows rgb("
            << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << ")";
    }
}
