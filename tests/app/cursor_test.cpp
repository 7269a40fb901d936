// The program's own mouse cursor over whole main-loop turns: hot spot, fade after a long rest, return on movement.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "games/screen.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_pictures.h"

namespace {

void ClearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::SetClockStep(1000);
        // An opaque white square, written here so the test owns every byte of it.
        const ScratchFolder folder;
        const std::string path = folder.Path("cursor.tga");
        WriteTga(path, MakePicture(32, 32, [](int, int) { return Rgba{255, 255, 255, 255}; }), 32, true);
        ASSERT_TRUE(LoadMouseCursor(path.c_str()));
        CurrentFrameRoutine = ClearToBlack;
    }
    void TearDown() override {
        CurrentFrameRoutine = nullptr;
        ReleaseMouseCursor();
    }
    // The cursor's brightness at the mouse position in the last frame: 255 x its alpha.
    static int Shade(int x, int y) { return FramePixel(x, y).g; }
};

TEST_F(CursorTest, FadesAfterALongRestAndReturnsWithinTenMovingTurns) {
    TestHost::SetMouse(100, 100);
    RunTurns(1);
    EXPECT_EQ(Shade(100, 100), 255);
    RunTurns(2500);
    EXPECT_EQ(Shade(100, 100), 255) << "2500 idle turns do not fade it yet";
    RunTurns(1);
    EXPECT_NEAR(Shade(100, 100), 252, 1) << "the 2501st idle turn: alpha 0.99";
    RunTurns(98);
    EXPECT_GE(Shade(100, 100), 1) << "the 99th fading turn: alpha about 0.01";
    EXPECT_LE(Shade(100, 100), 4);
    RunTurns(2);
    EXPECT_EQ(Shade(100, 100), 0) << "faded out on the 101st fading turn";
    RunTurns(10);
    EXPECT_EQ(Shade(100, 100), 0) << "stays out while the mouse rests";

    TestHost::SetMouse(300, 200);
    RunTurns(1);
    EXPECT_NEAR(Shade(300, 200), 26, 1) << "first moving turn: alpha 0.1";
    RunTurns(8);
    EXPECT_NEAR(Shade(300, 200), 230, 1) << "ninth turn after the movement: alpha 0.9";
    RunTurns(1);
    EXPECT_EQ(Shade(300, 200), 255) << "back to full opacity on the tenth";
}

TEST_F(CursorTest, PicturePixelFifteenFifteenIsTheHotSpot) {
    TestHost::SetMouse(200, 150);
    RunTurns(2);
    const struct {
        int x, y, shade;
    } cases[] = {
        {185, 135, 255}, {216, 166, 255}, {200, 150, 255},
        {184, 150, 0},   {217, 150, 0},   {200, 134, 0},   {200, 167, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Shade(c.x, c.y), c.shade) << "at " << c.x << "," << c.y;
}

// A finger leaves no arrow behind: only a mouse that moves brings it back; a finger's
// press is as much a touch as its motion.
TEST_F(CursorTest, NotDrawnAfterAFingerUntilAMouseMoves) {
    TestHost::MoveMouse(100, 100);
    RunTurns(2);
    ASSERT_EQ(Shade(100, 100), 255);
    TestHost::SetFinger(300, 200, true);
    RunTurns(2);
    EXPECT_EQ(Shade(300, 200), 0) << "the finger down";
    TestHost::SetFinger(300, 200, false);
    RunTurns(2);
    EXPECT_EQ(Shade(300, 200), 0) << "the finger lifted";
    TestHost::SetMouse(250, 150);
    RunTurns(2);
    EXPECT_EQ(Shade(250, 150), 0) << "the touch mouse's position changed, but no mouse moved";
    TestHost::MoveMouse(200, 150);
    RunTurns(2);  // the frame's end takes the motion
    EXPECT_EQ(Shade(200, 150), 255) << "a mouse moved";
}

TEST_F(CursorTest, ShortRestsNeverChangeTheOpacity) {
    for (int rest : {1, 200, 500}) {
        TestHost::SetMouse(50 + rest % 7, 60);
        RunTurns(rest);
        EXPECT_EQ(Shade(50 + rest % 7, 60), 255) << "after resting " << rest << " turns";
    }
}

TEST_F(CursorTest, ReleasedCursorDrawsNothingAndReleasingTwiceIsHarmless) {
    ReleaseMouseCursor();
    ReleaseMouseCursor();
    TestHost::SetMouse(320, 240);
    RunTurns(2);
    EXPECT_EQ(Shade(320, 240), 0);
}

}  // namespace
