// Tests of SliceGame: puzzles solved by a scripted player with the keys and the on-screen buttons, the win and the level, the input edge cases, the middle column drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "games/menu/main_menu.h"
#include "games/slice/slice_game.h"
#include "games/slice/slice_game_local.h"
#include "tests/games/player_fixture.h"

namespace {

// Indexed by the animal numbers that cells holds, so the order matters: the drawing test picks its
// reference picture through it. Entry 0 also gives the fixture the picture size from which it
// works out the length of a step.
const char* const AnimalFiles[5] = {
    "data\\gfx\\sliceg\\abeille.tga", "data\\gfx\\sliceg\\poule.tga",
    "data\\gfx\\sliceg\\oisi.tga",    "data\\gfx\\sliceg\\hippo.tga",
    "data\\gfx\\sliceg\\canard.tga",
};

TEST(GameRandom, GivesTheClassicSequenceNotTheSystemOne) {
    struct Case {
        uint32_t seed;
        int first[5];
    };
    // From state = state * 1103515245 + 12345 (mod 2^32), answer (state >> 16) & 0x7FFF.
    const Case cases[] = {
        {1, {16838, 5758, 10113, 17515, 31051}},
        {12345, {21468, 9988, 22117, 3498, 16927}},
    };
    // Worked for seed 1: 1 * 1103515245 + 12345 = 1103527590, which shifted right by 16 is 16838,
    // and the mask leaves that unchanged. Each case seeds anew, so it does not depend on how many
    // numbers were drawn before it.
    for (const Case& c : cases) {
        GameRandom::srand(c.seed);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(GameRandom::rand(), c.first[i]) << "seed " << c.seed << ", output " << i;
        }
    }
}

// Plays with keys, mouse and turns as a player does, but reads SliceGame directly to choose the
// next move. The helpers build on each other: StepsRight gives the direction, RunUntilRowRests
// lets one step finish, SolveWithKeys repeats both row by row, and RunWinAnimation goes on from
// the solving turn to the next deal.
class SliceGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set before InitSliceGame so that the game of each test starts at the same clock value;
        // the restart test names that value as the seed.
        TestHost::SetClock(1000);
        animal.LoadPicture(ResolveDataPath(AnimalFiles[0]));
        ASSERT_GT(animal.GetWidth(), 0) << "the generated animal pictures are missing";
        InitSliceGame();
        ASSERT_EQ(CurrentFrameRoutine, SliceGameFrame);
    }
    void TearDown() override { ReleaseAllScreens(); }

    const SliceGameState& S() const { return SliceGame; }
    int Pitch() const { return static_cast<int>(animal.GetWidth()) + 50; }
    // A sliding row moves 8 units a turn, so this is the pitch divided by 8, rounded up. A pitch
    // of 250 gives 257 / 8 = 32 turns, since 31 turns cover just 248 units.
    int TurnsPerStep() const { return (Pitch() + 7) / 8; }
    int Slices() const { return static_cast<int>(S().sliceCount); }

    // Steps to the right that bring the target into the middle of row k.
    int StepsRight(int k) const {
        // Column 2 of the five is the middle and a row wraps round its ends. A target in column 0
        // needs 2 steps; one in column 3 needs (2 - 3 + 5) % 5 = 4, which is the same as one step
        // left. Callers therefore go right for answers up to 2 and left for the rest.
        for (int p = 0; p < 5; ++p) {
            if (S().cells[p][k] == S().targetAnimal) return (2 - p + 5) % 5;
        }
        // The ASSERT macros return no value and cannot be used in a function that returns int, so
        // the failure is recorded and 0 is returned, the same answer as for a row already in
        // place.
        ADD_FAILURE() << "row " << k << " does not hold the target";
        return 0;
    }

    void RunUntilRowRests(int k) {
        // The bound of two step lengths turns a row that never stops into a failed test instead of
        // an endless loop. A row already at rest runs no turn.
        for (int turn = 0; turn < 2 * TurnsPerStep() && S().sliceVelocity[k] != 0; ++turn) {
            RunTurns(1);
        }
        ASSERT_EQ(S().sliceVelocity[k], 0) << "row " << k << " never came to rest";
    }

    // Solves the current puzzle with the arrow keys, reading cells; the turn that
    // completes it is the last one run.
    void SolveWithKeys() {
        for (int k = 0; k < Slices() && !S().winning; ++k) {
            while (S().selectedSlice != k) {
                PressKey(KeyDown);
                RunTurns(1);  // released: the latch opens again
            }
            // The direction is worked out again after each step and does not flip on the way: a
            // target in column 4 gives 3, so left, then 4 from column 3, so left again. The row
            // must rest between presses because cells changes when a step ends, not when it
            // begins.
            while (!S().winning && S().cells[2][k] != S().targetAnimal) {
                const int right = StepsRight(k);
                PressKey(right <= 2 ? KeyRight : KeyLeft);
                RunUntilRowRests(k);
            }
        }
        ASSERT_TRUE(S().winning) << "the puzzle was not found solved";
    }

    // From the solving turn to the turn that deals the next puzzle.
    int RunWinAnimation() {
        // Starts at 1 because the solving turn, already run by the caller, took the first fade
        // step. An animation that never ends leaves the loop with 201, which fails the tests that
        // expect 101.
        int turns = 1;
        while (S().winning) {
            RunTurns(1);
            ++turns;
            if (turns > 200) break;
        }
        return turns;
    }

    void WinPuzzle() {
        SolveWithKeys();
        RunWinAnimation();
    }

    KGraphic animal;
};

TEST_F(SliceGameTest, ArrowKeysSolveThreePuzzlesAndTheLevelRises) {
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("puzzle " + std::to_string(win));
        RunTurns(101);  // the target has faded in fully
        ASSERT_EQ(S().fadeAlpha, 1.0f);
        ASSERT_EQ(Slices(), 1);
        EXPECT_NE(S().cells[2][0], S().targetAnimal) << "a new puzzle is never solved already";
        const int16_t pick = S().previousTarget;

        // The last step: drain what sounded so far so that the solved sound stands alone.
        const int right = StepsRight(0);
        // The shorter way takes min(right, 5 - right) steps and this loop makes all but the last.
        // With right = 3 that is two steps left, one here and one below; with right = 4 the loop
        // does nothing.
        for (int step = 1; step < std::min(right, 5 - right); ++step) {
            PressKey(right <= 2 ? KeyRight : KeyLeft);
            RunUntilRowRests(0);
        }
        PressKey(right <= 2 ? KeyRight : KeyLeft);
        DrainAudio();
        RunUntilRowRests(0);
        ASSERT_TRUE(S().winning);
        EXPECT_GT(Loudness(4410), 0) << "the solved sound plays in the solving turn";
        EXPECT_FLOAT_EQ(S().fadeAlpha, 0.99f) << "the solving turn takes the first fade step";

        // Input is frozen while the animation runs.
        PressKey(KeyDown);
        EXPECT_EQ(S().selectedSlice, 0);
        const float zoomBefore = S().targetZoom;
        RunTurns(1);
        EXPECT_FLOAT_EQ(S().targetZoom, zoomBefore + 0.005f);

        // Three turns have passed: the solving turn, the Down press and the single turn after it.
        // RunWinAnimation counts the turn before its own first one as 1, so that one is taken off
        // again: 3 + 99 - 1 = 101.
        const int turns = 3 + RunWinAnimation() - 1;
        EXPECT_EQ(turns, 101) << "0.01 steps from 1.0 reach 0 on the 101st";
        EXPECT_FALSE(S().winning);
        EXPECT_EQ(S().fadeAlpha, 0.0f) << "the next target fades in from nothing";
        EXPECT_NE(S().previousTarget, pick) << "two consecutive picks differ";
        // The count goes 1, 2 and back to 0 with the third win, which is the one that raises the
        // level and adds a row.
        EXPECT_EQ(S().winsAtLevel, win % 3);
    }
    EXPECT_EQ(S().level, 2);
    EXPECT_EQ(Slices(), 2);

    // Two slice rows: both need the target in the middle.
    SolveWithKeys();
    RunWinAnimation();
    EXPECT_EQ(S().level, 2);
    EXPECT_EQ(S().winsAtLevel, 1);
}

TEST_F(SliceGameTest, OnScreenButtonsSolveAPuzzleOneTurnAfterTheClick) {
    // The middles of the four 45 by 50 button areas that the drawing test lists as covered.
    const ScreenPoint up = {235, 273}, down = {235, 438}, left = {297, 438}, right = {342, 438};
    // With one row, up and down wrap onto the same row.
    Click(down.x, down.y);
    EXPECT_EQ(S().selectedSlice, 0);
    Click(up.x, up.y);
    EXPECT_EQ(S().selectedSlice, 0);

    // A press is seen in one turn and acted on in the next.
    const bool goRight = StepsRight(0) <= 2;
    const ScreenPoint& button = goRight ? right : left;
    TestHost::SetMouse(button.x, button.y);
    TestHost::SetMouseButton(true);
    RunTurns(1);
    // lastButton is 2 for left, 3 for right and -1 for none. The first turn just notes the press,
    // so the row is still at rest; the second starts the slide and clears the note.
    EXPECT_EQ(S().lastButton, goRight ? 3 : 2);
    EXPECT_EQ(S().sliceVelocity[0], 0);
    TestHost::SetMouseButton(false);
    RunTurns(1);
    EXPECT_EQ(S().sliceVelocity[0], goRight ? 8 : -8);
    EXPECT_EQ(S().lastButton, -1);
    RunUntilRowRests(0);

    // The shorter way is at most two steps and one is already made, so this clicks once more if
    // the target began two columns away and not at all if it began next to the middle.
    while (!S().winning) {
        Click(button.x, button.y);
        RunUntilRowRests(0);
    }
    EXPECT_EQ(RunWinAnimation(), 101);
    EXPECT_EQ(S().winsAtLevel, 1);
}

TEST_F(SliceGameTest, SelectionLatchWrapAndOpposedKeys) {
    for (int win = 0; win < 3; ++win) WinPuzzle();
    ASSERT_EQ(Slices(), 2);
    RunTurns(60);  // the entrance is over

    struct Case {
        const char* what;
        int32_t startRow;
        std::vector<uint8_t> keys;
        int turnsHeld;
        int32_t expectedRow;
    };
    const Case cases[] = {
        {"Down on the last row selects row 0", 1, {KeyDown}, 1, 0},
        {"Up on row 0 selects the last row", 0, {KeyUp}, 1, 1},
        {"Down held for ten turns moves once", 0, {KeyDown}, 10, 1},
        {"Up and Down together end where they began", 0, {KeyUp, KeyDown}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (S().selectedSlice != c.startRow) {
            PressKey(KeyDown);
            RunTurns(1);
        }
        // The keys of a case all go down before the next turn runs, so the game sees them
        // together. With two rows, one move up and one down lead back to row 0 in either order.
        for (uint8_t key : c.keys) TestHost::SetKey(key, true);
        RunTurns(c.turnsHeld);
        EXPECT_EQ(S().selectedSlice, c.expectedRow);
        EXPECT_TRUE(S().selectLatch);
        TestHost::ReleaseAllKeys();
        RunTurns(1);
        EXPECT_FALSE(S().selectLatch) << "released for a turn, the latch opens";
    }

    // Left and Right together at rest: the row goes left.
    const int row = S().selectedSlice;
    TestHost::SetKey(KeyLeft, true);
    TestHost::SetKey(KeyRight, true);
    RunTurns(1);
    TestHost::ReleaseAllKeys();
    // A key acts in the very turn that sees it, unlike an on-screen button, so the velocity and
    // the first 8 units of the slide show up together.
    EXPECT_EQ(S().sliceVelocity[row], -8);
    EXPECT_EQ(S().sliceOffset[row], -8);
}

TEST_F(SliceGameTest, PuzzleSolvedByOneRowFreezesAnotherMidSlide) {
    for (int win = 0; win < 3; ++win) WinPuzzle();
    ASSERT_EQ(Slices(), 2);

    // Row 0 in place; row 1 one step short of it.
    while (S().cells[2][0] != S().targetAnimal) {
        PressKey(StepsRight(0) <= 2 ? KeyRight : KeyLeft);
        RunUntilRowRests(0);
    }
    PressKey(KeyDown);
    RunTurns(1);
    ASSERT_EQ(S().selectedSlice, 1);
    // Stops one step from the middle on either side: 2 steps to the right become 1, and 3 become 4
    // after a step to the left.
    for (int right = StepsRight(1); right != 1 && right != 4; right = StepsRight(1)) {
        PressKey(right <= 2 ? KeyRight : KeyLeft);
        RunUntilRowRests(1);
    }
    ASSERT_FALSE(S().winning);

    // The last step of row 1, and while it runs row 0 is set sliding out of place.
    PressKey(StepsRight(1) == 1 ? KeyRight : KeyLeft);
    PressKey(KeyUp);
    ASSERT_EQ(S().selectedSlice, 0);
    PressKey(KeyRight);
    ASSERT_EQ(S().sliceVelocity[0], 8);
    ASSERT_NE(S().sliceVelocity[1], 0) << "row 1 is still on its way";
    for (int turn = 0; turn < 2 * TurnsPerStep() && !S().winning; ++turn) RunTurns(1);
    ASSERT_TRUE(S().winning) << "solved by cells alone, while row 0 still slides";

    const int32_t frozen = S().sliceOffset[0];
    EXPECT_GT(frozen, 0);
    // Fifty turns stay well inside the 101 of the animation, so the next puzzle has not been dealt
    // yet. The deal is what clears the frozen offset and velocity, as the loop below checks.
    RunTurns(50);
    EXPECT_EQ(S().sliceOffset[0], frozen) << "rows freeze during the win animation";
    RunWinAnimation();
    for (int k = 0; k < Slices(); ++k) {
        EXPECT_EQ(S().sliceOffset[k], 0) << "row " << k;
        EXPECT_EQ(S().sliceVelocity[k], 0) << "row " << k;
    }
}

TEST_F(SliceGameTest, LevelStopsRisingAtEightSlices) {
    for (int win = 0; win < 24; ++win) {
        SCOPED_TRACE("win " + std::to_string(win + 1));
        // Three wins make a level: wins 0 to 2 are played with one row, and 21 to 23 with 1 + 21 /
        // 3 = 8. The 24th win still sets winsAtLevel back to 0, though the level stays at 8.
        ASSERT_EQ(Slices(), std::min(1 + win / 3, 8));
        WinPuzzle();
    }
    EXPECT_EQ(S().level, 8);
    EXPECT_EQ(Slices(), 8);
    EXPECT_EQ(S().winsAtLevel, 0);
}

TEST_F(SliceGameTest, HeldArrowSlidesStepAfterStep) {
    RunTurns(20);
    const int right = StepsRight(0);
    const bool goRight = right >= 3;  // the long way: at least three steps before the win
    TestHost::SetKey(goRight ? KeyRight : KeyLeft, true);
    std::vector<int> stepTurns;
    int16_t middle = S().cells[2][0];
    for (int turn = 1; turn <= 3 * TurnsPerStep() + 1; ++turn) {
        RunTurns(1);
        if (S().cells[2][0] != middle) {
            stepTurns.push_back(turn);
            middle = S().cells[2][0];
        }
    }
    ASSERT_GE(stepTurns.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Units past the pitch are not carried into the next step. With a pitch of 250 the steps
        // end on turns 32, 64 and 96, while a row that kept its overshoot would end the third on
        // turn 94.
        EXPECT_EQ(stepTurns[i], static_cast<int>(i + 1) * TurnsPerStep())
            << "step " << i << " of a row " << Pitch() << " units wide";
    }
}

TEST_F(SliceGameTest, EscapeKeepsTheLevelAndEscapeWithF4ResetsIt) {
    // One win makes the state differ from that of a new game, so that a kept game and a restarted
    // one can be told apart.
    WinPuzzle();
    ASSERT_EQ(S().winsAtLevel, 1);

    PressKey(KeyEscape);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_EQ(S().lastButton, -1);
    ReleaseMainMenu();
    InitSliceGame();
    ASSERT_EQ(CurrentFrameRoutine, SliceGameFrame);
    EXPECT_EQ(S().level, 1);
    EXPECT_EQ(S().winsAtLevel, 1) << "the wins carry over to the next visit";

    TestHost::SetKey(KeyEscape, true);
    TestHost::SetKey(KeyF4, true);
    RunTurns(1);
    TestHost::ReleaseAllKeys();
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "Escape still returns to the menu";
    EXPECT_EQ(S().winsAtLevel, 0) << "and F4 restarts the game for the next visit";
    EXPECT_EQ(S().level, 1);
}

TEST_F(SliceGameTest, ConsecutivePicksDifferAndNoPuzzleStartsSolved) {
    int16_t pick = S().previousTarget;
    for (int restart = 0; restart < 60; ++restart) {
        // The clock must change before F4, because the restart deals within the turn of the key
        // press. The second restart, for example, runs at 1000 + 7919 = 8919.
        TestHost::SetClock(1000 + 7919 * restart);
        PressKey(KeyF4);
        SCOPED_TRACE("restart " + std::to_string(restart) + ", clock seed " +
                     std::to_string(1000 + 7919 * restart));
        EXPECT_NE(S().previousTarget, pick);
        EXPECT_NE(S().cells[2][0], S().targetAnimal);
        EXPECT_EQ(S().sliceDrop[0], 100.0f) << "the first row enters from 100 units low";
        pick = S().previousTarget;
    }
}

TEST_F(SliceGameTest, MiddleColumnShowsTheAnimalOfCells) {
    RunTurns(30);  // one slice row: in place and opaque after 17 turns
    ASSERT_EQ(S().sliceDrop[0], 0.0f);
    const float W = animal.GetWidth(), H = animal.GetHeight();

    KGraphic arrow, pointer;
    arrow.LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\arrow.tga"));
    pointer.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\musicfleche.tga"));
    // Whatever is drawn over the board: buttons, pointer, target, the side arrows'
    // swing, the cursor. Points there are left out.
    struct Box {
        float x1, y1, x2, y2;
    };
    // Half the diagonal of the picture at 0.6 of its size, plus a margin of 2, so the box holds
    // the target at any angle. A picture of 200 by 200 gives about 87.
    const float targetReach = 0.6f * std::sqrt(W * W + H * H) / 2 + 2;
    // The board is drawn at half size about (320, 240), so a height y lands at 240 + (y - 240) /
    // 2. The arrow is centred on the row, whose top is 340: with H = 200 and an arrow 40 high, 340
    // + 100 - 20 = 420 lands at 330.
    const float arrowTop = 240 + (340 + H / 2 - arrow.GetHeight() / 2 - 240) / 2;
    const std::vector<Box> covered = {
        {213, 248, 258, 298}, {213, 413, 258, 463}, {275, 413, 320, 463}, {320, 413, 365, 463},
        {280, 185, 280 + pointer.GetWidth(), 185 + pointer.GetHeight()},
        {295 + W / 2 - targetReach, 40 + H / 2 - targetReach, 295 + W / 2 + targetReach,
         40 + H / 2 + targetReach},
        {241, arrowTop - 1, 259 + arrow.GetWidth() / 2, arrowTop + arrow.GetHeight() / 2 + 1},
        {349, arrowTop - 1, 367 + arrow.GetWidth() / 2, arrowTop + arrow.GetHeight() / 2 + 1},
    };
    std::vector<ScreenPoint> candidates;
    // The area of the middle picture on the screen: its top, 340, lands at 290, and its width W
    // shrinks to W / 2 around 320.
    for (const ScreenPoint& p : GridIn(static_cast<int>(320 - W / 4), 290,
                                       static_cast<int>(320 + W / 4), static_cast<int>(290 + H / 2),
                                       8)) {
        bool free = true;
        for (const Box& b : covered) {
            if (p.x >= b.x1 && p.x <= b.x2 && p.y >= b.y1 && p.y <= b.y2) free = false;
        }
        if (free) candidates.push_back(p);
    }
    ASSERT_FALSE(candidates.empty());

    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "as dealt" : "after one step to the right");
        RunTurns(1);
        KGraphic middle;
        middle.LoadPicture(ResolveDataPath(AnimalFiles[S().cells[2][0]]));
        const auto reference = OpaqueReference(
            [&] {
                // Shifting, scaling and shifting back halves everything about (320, 240) and
                // leaves that point where it is. The calls must keep this order, or the reference
                // would land elsewhere.
                TranslateView(320, 240);
                ScaleView(0.5f, 0.5f);
                TranslateView(-320, -240);
                middle.DrawPartBlended(0, 0, W, H, static_cast<int16_t>(320 - static_cast<int>(W / 2)),
                                       340);
            },
            candidates);
        ExpectFrameShows(reference, "middle slice column");
        if (shown == 0) {
            // A solving step would start the win animation, in which the target grows and fades,
            // so the second view is skipped in that case.
            if (StepsRight(0) == 1) break;  // one step would solve it
            PressKey(KeyRight);
            RunUntilRowRests(0);
        }
    }
}

}  // namespace
