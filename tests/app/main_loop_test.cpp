// The main loop's end: a close request or the quit flag ends it after the turn in progress.
// SPDX-License-Identifier: GPL-3.0-or-later
// The quit flag is never cleared, so each test needs a process of its own (ctest runs
// every test alone); run in one process, the later ones skip.
#include <gtest/gtest.h>

#include "app/app.h"
#include "engine/window/window.h"
#include "games/screen.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

int Turns = 0;
int QuitSeenAtTurnStart = 0;
int CloseOnTurn = 0;

void CountingFrame() {
    ++Turns;
    if (IsQuitRequested()) ++QuitSeenAtTurnStart;
    if (Turns == CloseOnTurn) {
        TestHost::RequestWindowClose();
        TestHost::CaptureNextFrame();
    }
}

void QuitButtonFrame() {
    ++Turns;
    CurrentFrameRoutine = nullptr;
    RequestQuit();
    TestHost::CaptureNextFrame();
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::SetClockStep(1000);
        if (IsQuitRequested()) GTEST_SKIP() << "the quit flag is already set in this process";
        // Work off whatever the window system queued at creation.
        CurrentFrameRoutine = nullptr;
        RunTurns(20);
        Turns = 0;
        QuitSeenAtTurnStart = 0;
    }
    void TearDown() override { CurrentFrameRoutine = nullptr; }
};

TEST_F(MainLoopTest, CloseRequestEndsTheLoopAfterTheTurnItArrivedIn) {
    CloseOnTurn = 3;
    CurrentFrameRoutine = CountingFrame;
    RunMainLoop();
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(Turns, 3) << "the loop ran on after the close request was handled";
    EXPECT_EQ(QuitSeenAtTurnStart, 0);
    TestHost::CapturedFrame frame;
    EXPECT_TRUE(TestHost::TakeCapturedFrame(&frame)) << "the turn of the close request was not presented";
}

TEST_F(MainLoopTest, QuitButtonTurnStillPresentsItsFrame) {
    CurrentFrameRoutine = QuitButtonFrame;
    RunMainLoop();
    EXPECT_EQ(Turns, 1);
    EXPECT_EQ(CurrentFrameRoutine, nullptr);
    TestHost::CapturedFrame frame;
    EXPECT_TRUE(TestHost::TakeCapturedFrame(&frame));
}

}  // namespace

// Runs in any process: once the flag is set, a loop still runs exactly one turn.
TEST(MainLoopAfterQuitTest, ALoopEnteredWithTheQuitFlagSetRunsOneTurn) {
    StartTestWindow();
    TestHost::SetClockStep(1000);
    RequestQuit();
    Turns = 0;
    CloseOnTurn = 0;
    CurrentFrameRoutine = CountingFrame;
    RunMainLoop();
    CurrentFrameRoutine = nullptr;
    EXPECT_EQ(Turns, 1);
}
