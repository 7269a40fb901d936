// Tests of the main menu: the hover pulse, presses on the buttons and their borders, the quit button, music, what is drawn, the way back from a screen that cannot load.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/app.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "engine/window/window.h"
#include "games/menu/main_menu.h"
#include "games/menu/main_menu_local.h"
#include "games/screens.h"
#include "tests/games/player_fixture.h"

namespace {

// Opens the menu afresh for each test. The tests take one reference from ReadMainMenuState and
// read it again after later turns, so it shows the menu's present state and not a copy.
class MainMenuTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        InitMainMenu();
    }
    void TearDown() override { ReleaseAllScreens(); }
};

// The pulse as the menu computes it: a double phase stepped by the single-precision
// 0.1 and bounded by the single-precision 6.28, the zoom stored as a float.
double NextPhase(double phase) {
    // Both constants are widened from float and the sum stays in double, because the tests compare
    // phases for exact equality. 62 steps give about 6.2; the 63rd gives about 6.3, which is over
    // the bound and returns 0, not the remainder.
    phase += static_cast<double>(0.1f);
    return phase > static_cast<double>(6.28f) ? 0.0 : phase;
}
// The product is taken in double and narrowed once, at the end, since the zoom is compared exactly
// too. Phase 0 gives 1, phase 1.6 about 1.07 and phase 4.7 about 0.93.
float PulseZoom(double phase) {
    return static_cast<float>(std::sin(phase) * static_cast<double>(0.07f) + 1.0);
}

TEST_F(MainMenuTest, HoveredButtonPulsesEverySixtyThreeTurnsThenSettlesBack) {
    TestHost::SetMouse(375, 80);  // button 0
    RunTurns(1);
    const MainMenuState& s = MainMenu;
    EXPECT_EQ(s.hoveredButton, 0);
    EXPECT_EQ(s.hoverPhase, 0.0) << "a newly hovered button restarts the phase";
    EXPECT_EQ(s.buttonZoom[0], 1.0f);

    double phase = 0;
    float largest = 1, smallest = 1;
    for (int turn = 1; turn <= 63; ++turn) {
        RunTurns(1);
        phase = NextPhase(phase);
        ASSERT_EQ(s.hoverPhase, phase) << "turn " << turn;
        ASSERT_EQ(s.buttonZoom[0], PulseZoom(phase)) << "turn " << turn;
        largest = std::max(largest, s.buttonZoom[0]);
        smallest = std::min(smallest, s.buttonZoom[0]);
    }
    EXPECT_EQ(s.hoverPhase, 0.0) << "the 63rd step passes 6.28 and starts the pulse again";
    EXPECT_NEAR(largest, 1.07f, 0.001f);
    EXPECT_NEAR(smallest, 0.93f, 0.001f);

    RunTurns(16);  // the zoom is now well above 1
    float zoom = s.buttonZoom[0];
    ASSERT_GT(zoom, 1.05f);
    ParkMouse();
    for (int turn = 0; turn < 40; ++turn) {
        RunTurns(1);
        if (zoom > 1.0f) zoom -= 0.005f;
        if (zoom < 1.0f) zoom += 0.005f;
        ASSERT_EQ(s.buttonZoom[0], zoom) << "turn " << turn << " after leaving";
    }
    EXPECT_LT(std::fabs(s.buttonZoom[0] - 1.0f), 0.005f);
    EXPECT_EQ(s.hoveredButton, 0) << "leaving a button does not forget it";
}

TEST_F(MainMenuTest, FirstHoverOfButtonFiveAfterStartKeepsThePhase) {
    ASSERT_EQ(MainMenu.hoveredButton, 5) << "needs a fresh process, as under ctest";
    TestHost::SetMouse(370, 370);  // button 5
    RunTurns(10);
    const MainMenuState& s = MainMenu;
    double phase = 0;
    for (int turn = 0; turn < 10; ++turn) phase = NextPhase(phase);
    EXPECT_EQ(s.hoverPhase, phase);
    EXPECT_EQ(s.buttonZoom[5], PulseZoom(phase));

    TestHost::SetMouse(375, 80);
    RunTurns(1);
    TestHost::SetMouse(370, 370);
    RunTurns(1);
    EXPECT_EQ(s.hoverPhase, 0.0) << "coming back from button 0 restarts it";
    EXPECT_EQ(s.buttonZoom[5], 1.0f);
}

TEST_F(MainMenuTest, HoverWhereQuitAndButtonSixOverlapPulsesNeither) {
    TestHost::SetMouse(560, 425);
    RunTurns(20);
    const MainMenuState& s = MainMenu;
    EXPECT_EQ(s.hoveredButton, 6) << "4 then 6, in the same turn";
    EXPECT_EQ(s.hoverPhase, 0.0);
    EXPECT_EQ(s.buttonZoom[4], 1.0f);
    EXPECT_EQ(s.buttonZoom[6], 1.0f);
}

TEST_F(MainMenuTest, QuitButtonWinsAPressInTheOverlap) {
    TestHost::SetMouse(560, 425);
    TestHost::SetMouseButton(true);
    RunTurns(1);
    EXPECT_EQ(CurrentFrameRoutine, nullptr);
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(ScreenMusic, nullptr) << "the menu released itself";
}

TEST_F(MainMenuTest, PressStartsTheGameUnderItOnTheFirstTurnDown) {
    struct Case {
        const char* what;
        ScreenPoint at;
        const char* expected;  // the screen's name in the screens' table
    };
    const Case cases[] = {
        {"button 0", {375, 80}, "slice"},
        {"button 1", {528, 80}, "music"},
        {"button 2", {312, 221}, "memory"},
        {"button 3", {530, 215}, "bloc"},
        {"button 5", {370, 370}, "taquin"},
        {"button 6", {528, 355}, "tictactoe"},
        {"button 7", {190, 365}, "silhouette"},
        {"left border of button 0", {300, 80}, "menu"},
        {"bottom border of button 0", {375, 140}, "menu"},
        {"corner of button 3", {430, 155}, "menu"},
        {"between buttons", {452, 80}, "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
        TestHost::SetMouse(c.at.x, c.at.y);
        TestHost::SetMouseButton(true);
        RunTurns(1);
        ASSERT_NE(CurrentScreen(), nullptr);
        EXPECT_STREQ(CurrentScreen()->name, c.expected);
        TestHost::SetMouseButton(false);
        ParkMouse();
        if (CurrentFrameRoutine != MainMenuFrame) {
            RunTurns(1);
            PressKey(KeyEscape);
            EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "Escape leads back to the menu";
            RunTurns(1);
        }
    }
}

TEST_F(MainMenuTest, StarFieldTurnsOnAcrossVisits) {
    RunTurns(1);
    const MainMenuState& s = MainMenu;
    EXPECT_EQ(s.backgroundAngle, 360.0f) << "0 - 0.5 is below 0";
    RunTurns(9);
    EXPECT_EQ(s.backgroundAngle, 355.5f);

    TestHost::SetMouse(375, 80);
    TestHost::SetMouseButton(true);
    RunTurns(1);  // into the slice game
    TestHost::SetMouseButton(false);
    PressKey(KeyEscape);
    ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_EQ(s.hoveredButton, 5) << "a press acts before the hover is noted";
    RunTurns(1);
    EXPECT_EQ(s.backgroundAngle, 354.5f) << "the field goes on from where it was left";
}

TEST_F(MainMenuTest, MusicPlaysOnlyWhenEnabled) {
    for (uint8_t enabled : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(enabled ? "music enabled" : "music disabled");
        // The fixture opened the menu with music off, so it is closed and opened again around the
        // change of the flag.
        ReleaseMainMenu();
        MusicEnabled = enabled;
        InitMainMenu();
        EXPECT_NE(ScreenMusic, nullptr) << "the music object exists either way";
        // The stream starts from a cleared buffer and the worker fills each half as
        // the play position enters the other: give it time between the pulls.
        int loudest = 0;
        // 80 pulls of 2205 frames are 4 seconds of sound at 44100 frames a second, while the
        // sleeps give the worker at least 160 ms of real time.
        for (int chunk = 0; chunk < 80; ++chunk) {
            loudest = std::max(loudest, Loudness(2205));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (enabled) {
            EXPECT_GT(loudest, 100);
        } else {
            EXPECT_EQ(loudest, 0);
        }
    }
    ReleaseMainMenu();
    EXPECT_EQ(ScreenMusic, nullptr);
}

TEST_F(MainMenuTest, DrawsTheButtonsTitleAndStripFromTheSheetInPlace) {
    RunTurns(2);
    KGraphic sheet;
    ASSERT_TRUE(sheet.LoadPicture(ResolveDataPath("data\\gfx\\maingames.tga")));
    struct Part {
        const char* what;
        int x1, y1, x2, y2;
    };
    const Part parts[] = {
        {"button 0", 300, 19, 450, 140},
        {"button 3", 430, 155, 630, 275},
        {"title", 0, 0, 200, 240},
        {"bottom strip", 0, 457, 300, 480},
    };
    // Taken from the frame before the reference drawings overwrite the buffer.
    for (const Part& p : parts) {
        const auto reference = OpaqueReference(
            [&] {
                sheet.DrawPartBlended(p.x1, p.y1, p.x2, p.y2, static_cast<int16_t>(p.x1),
                                      static_cast<int16_t>(p.y1));
            },
            GridIn(p.x1, p.y1, p.x2, p.y2, 6));
        ExpectFrameShows(reference, p.what);
    }
}

// A stand-in screen for the way an init routine starts: its load opens the screen's
// music, as the real ones do, and then answers as told.
bool StandInLoads = true;
int StandInReleases = 0;
bool LoadStandIn() {
    StartScreenMusic("data\\audio\\ingame01.ogg", 60);
    return StandInLoads;
}
void ReleaseStandIn() {
    ++StandInReleases;
    ReleaseObject(ScreenMusic);
}

// A failed load releases the screen before the menu comes back, so the music left
// playing is the menu's own; a load that succeeds leaves the rest to the init.
TEST_F(MainMenuTest, AScreenThatCannotLoadIsReleasedAndTheMenuComesBack) {
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "the load succeeds" : "an essential picture failed");
        ReleaseAllScreens();
        CurrentFrameRoutine = nullptr;
        StandInLoads = loads;
        StandInReleases = 0;
        EXPECT_EQ(LoadOrReturnToMenu(LoadStandIn, ReleaseStandIn), loads);
        EXPECT_EQ(StandInReleases, loads ? 0 : 1) << "releases of the stand-in screen";
        if (loads) {
            EXPECT_EQ(CurrentFrameRoutine, nullptr) << "only the init stores its frame routine";
        } else {
            EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
            EXPECT_NE(ScreenMusic, nullptr) << "the menu's music object was deleted";
            RunTurns(1);
            EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "the menu runs on";
        }
    }
}

}  // namespace
