// Tests of BlocGame: pairs matched on the moving conveyor by clicking blocks where they are drawn, the levels and their wrap, clicks on release, the conveyor's timing, F4 and Escape, a selected block drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <string>

#include "app/app.h"
#include "engine/paths/paths.h"
#include "games/bloc/bloc_game.h"
#include "games/bloc/bloc_game_local.h"
#include "games/menu/main_menu.h"
#include "tests/games/player_fixture.h"

namespace {

// The tests play the block game as a player would, with clicks, keys and turns, and compare the
// public game state after each step. The board is seven rows of seven blocks moving down the
// screen, with row 6 sent in first, so a test often has to run turns until suitable blocks are in
// view. The helpers search the live state for such blocks and click them where they are drawn at
// that moment. Level and streak survive leaving the game and coming back, while the board is dealt
// afresh. The last test compares the drawn frame with a reference built from the same pictures.
struct BlockRef {
    int row, column;
};

class BlocGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock seeds the deal, so it has to be set before InitBlocGame for the same blocks to
        // come in each run.
        TestHost::SetClock(777);
        InitBlocGame();
        ASSERT_EQ(CurrentFrameRoutine, BlocGameFrame);
    }
    void TearDown() override { ReleaseAllScreens(); }

    const BlocGameState& S() const { return BlocGame; }
    // This is a reference into the running game, so asking again after a turn gives the new
    // values.
    const Block& At(BlockRef b) const { return S().rows[b.row].blocks[b.column]; }
    // Rows move by half pixels but blocks are drawn at whole ones: a row at 12.5 is drawn at 12.
    int Top(BlockRef b) const { return static_cast<int>(S().rows[b.row].y); }

    // A live block whose whole box is on the screen, with room for the move of a click.
    bool Clickable(BlockRef b) const {
        const Block& block = At(b);
        // A block is 83 pixels high, so its top may lie from 2 to 394 (394 + 83 = 477). Fading,
        // empty and already selected cells are refused as well.
        return S().rows[b.row].active && block.animal < EmptyCell && block.alpha == 1 &&
               !block.selected && Top(b) >= 2 && Top(b) + 83 <= 477;
    }

    // Clicks the middle of the block as it is drawn now.
    void ClickBlock(BlockRef b) {
        // The box is 82 x 83 pixels, so 41 either way is its middle, and the small movement during
        // the click cannot carry the block away from the pointer.
        Click(At(b).x + 41, Top(b) + 41);
        ParkMouse();
    }

    // Two clickable blocks with the same animal, or false.
    bool FindPair(BlockRef* first, BlockRef* second) const {
        // A cell number from 0 to 48 stands for row i / 7 and column i % 7: 17 is row 2, column 3.
        // Starting j after i keeps a block from being paired with itself.
        for (int i = 0; i < 49; ++i) {
            for (int j = i + 1; j < 49; ++j) {
                const BlockRef a{i / 7, i % 7}, b{j / 7, j % 7};
                if (Clickable(a) && Clickable(b) && At(a).animal == At(b).animal) {
                    *first = a;
                    *second = b;
                    return true;
                }
            }
        }
        return false;
    }

    // The default of -1 matches no row, so nothing is skipped unless the caller asks.
    bool FindClickable(BlockRef* found, int skipRow = -1) const {
        for (int i = 0; i < 49; ++i) {
            const BlockRef a{i / 7, i % 7};
            if (a.row != skipRow && Clickable(a)) {
                *found = a;
                return true;
            }
        }
        return false;
    }

    // Waits for a pair on the conveyor and clicks it; the match is judged in the
    // turn after the second click.
    void MatchPair() {
        BlockRef a{}, b{};
        for (int turn = 0; turn < 3000 && !FindPair(&a, &b); ++turn) RunTurns(1);
        // No turn runs between the search that ended the loop and this one, so it finds the same
        // pair; it fails when the turns ran out.
        ASSERT_TRUE(FindPair(&a, &b)) << "no pair came along at level " << S().blocLevel;
        ClickBlock(a);
        ASSERT_TRUE(At(a).selected);
        ClickBlock(b);
        ASSERT_TRUE(At(b).selected);
        // Sound from before the match is dropped, so that what is heard below belongs to the pair.
        DrainAudio();
        RunTurns(1);
        EXPECT_FALSE(At(a).selected);
        EXPECT_FALSE(At(b).selected);
        // The fade begins in the turn that judges the match, and from then on Clickable refuses
        // both blocks.
        EXPECT_LT(At(a).alpha, 0.91f);
        EXPECT_LT(At(b).alpha, 0.91f);
        EXPECT_GT(Loudness(4410), 0) << "the pair sound";
    }
};

TEST_F(BlocGameTest, ConveyorMovesHalfAPixelAndPausesOnEachArrival) {
    EXPECT_TRUE(S().rows[6].active);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(S().rows[i].active) << "row " << i;
    RunTurns(196);
    EXPECT_EQ(S().rows[6].y, 0.0f) << "196 steps of 0.5 from -98";
    // The arrival is noticed in turn 197, one turn after the row reached 0, and that turn already
    // counts as a still one.
    RunTurns(1);
    EXPECT_TRUE(S().rows[5].active) << "the arrival sends the next row";
    EXPECT_EQ(S().pauseTimer, 120);
    // This is turn 316, the last of the pause. Row 5 is active but waits at its start until turn
    // 317 moves both rows.
    RunTurns(119);
    EXPECT_EQ(S().rows[6].y, 0.0f) << "120 still turns, the arrival's included";
    EXPECT_EQ(S().rows[5].y, -98.0f);
    RunTurns(1);
    EXPECT_EQ(S().rows[6].y, 0.5f);
    EXPECT_EQ(S().rows[5].y, -97.5f);
}

TEST_F(BlocGameTest, PairsRaiseTheLevelAndTheLevelsCycleAfterSixteen) {
    SCOPED_TRACE("clock seed 777");
    for (const BlocRow& row : S().rows) {
        for (const Block& block : row.blocks) {
            EXPECT_TRUE(block.animal == 0 || block.animal == EmptyCell) << "level 0 has one animal";
        }
    }
    for (int level = 0; level <= 16; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(S().blocLevel, level);
        // The level rises one pair before the streak would reach the target: level 0 takes two
        // pairs, so its target is 3.
        const int pairs = BlocLevelTable[level].streakTarget - 1;
        for (int pair = 1; pair <= pairs; ++pair) {
            MatchPair();
            // The last pair of a level raises the level and clears the streak, so these values
            // hold just for the pairs before it.
            if (pair < pairs) {
                EXPECT_EQ(S().streak, pair);
                EXPECT_EQ(S().blocLevel, level);
            }
        }
        EXPECT_EQ(S().streak, 0) << "the streak starts again at each new level";
    }
    EXPECT_EQ(S().blocLevel, 0) << "after level 16 comes level 0";
}

TEST_F(BlocGameTest, ClickCountsOnReleaseOverTheBlockUnderTheMouseThen) {
    BlockRef a{}, b{};
    for (int turn = 0; turn < 3000 && !FindPair(&a, &b); ++turn) RunTurns(1);
    ASSERT_TRUE(FindPair(&a, &b));
    TestHost::SetMouse(At(a).x + 41, Top(a) + 41);
    TestHost::SetMouseButton(true);
    RunTurns(1);
    EXPECT_FALSE(At(a).selected) << "nothing happens on the press";
    // The pointer moves and the button goes up before the same turn, so the game sees the release
    // over b although the press was over a.
    TestHost::SetMouse(At(b).x + 41, Top(b) + 41);
    TestHost::SetMouseButton(false);
    RunTurns(1);
    EXPECT_FALSE(At(a).selected);
    EXPECT_TRUE(At(b).selected);

    ClickBlock(b);
    EXPECT_FALSE(At(b).selected) << "a second click on the one selected block deselects it";
}

TEST_F(BlocGameTest, EmptyCellsAndFadingBlocksTakeNoClick) {
    MatchPair();
    BlockRef fading{};
    bool found = false;
    for (int i = 0; i < 49 && !found; ++i) {
        const BlockRef r{i / 7, i % 7};
        // The pair just matched is below 0.91; the lower limit passes over blocks that have nearly
        // faded out.
        if (At(r).alpha < 1 && At(r).alpha > 0.5f) {
            fading = r;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    ClickBlock(fading);
    EXPECT_FALSE(At(fading).selected) << "a fading block";

    BlockRef empty{};
    found = false;
    for (int turn = 0; turn < 2000 && !found; ++turn) {
        for (int i = 0; i < 49 && !found; ++i) {
            const BlockRef r{i / 7, i % 7};
            // Clickable refuses empty cells, so its position limits are repeated here without the
            // test for an animal.
            if (S().rows[r.row].active && At(r).animal == EmptyCell && Top(r) >= 2 &&
                Top(r) + 83 <= 477) {
                empty = r;
                found = true;
            }
        }
        if (!found) RunTurns(1);
    }
    ASSERT_TRUE(found);
    ClickBlock(empty);
    // The whole board is checked, so a click that selected a neighbour instead would be caught
    // too.
    for (const BlocRow& row : S().rows) {
        for (const Block& block : row.blocks) EXPECT_FALSE(block.selected) << "an empty cell";
    }
}

TEST_F(BlocGameTest, DifferentAnimalsResetTheStreakAndAThirdClickStartsOver) {
    // Level 0 has a single animal, so a mismatch needs level 1, which two pairs reach. The third
    // pair gives a streak of 1 that can be lost.
    MatchPair();
    MatchPair();
    ASSERT_EQ(S().blocLevel, 1);
    MatchPair();
    ASSERT_EQ(S().streak, 1);

    BlockRef a{}, b{}, c{};
    auto findMismatch = [&] {
        for (int i = 0; i < 49; ++i) {
            // Unlike in FindPair, j may start at 0, because a block never differs from itself.
            for (int j = 0; j < 49; ++j) {
                const BlockRef x{i / 7, i % 7}, y{j / 7, j % 7};
                if (Clickable(x) && Clickable(y) && At(x).animal != At(y).animal) {
                    a = x;
                    b = y;
                    return true;
                }
            }
        }
        return false;
    };
    for (int turn = 0; turn < 4000 && !findMismatch(); ++turn) RunTurns(1);
    ASSERT_TRUE(findMismatch()) << "no two different animals came along";
    ClickBlock(a);
    ClickBlock(b);
    // A mismatch leaves both blocks selected, however many turns pass, until the next click.
    RunTurns(5);
    EXPECT_EQ(S().streak, 0);
    EXPECT_TRUE(At(a).selected);
    EXPECT_TRUE(At(b).selected);

    bool found = false;
    for (int i = 0; i < 49 && !found; ++i) {
        const BlockRef r{i / 7, i % 7};
        // The two selected blocks are not clickable by this measure, so c is a third block.
        if (Clickable(r)) {
            c = r;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    ClickBlock(c);
    EXPECT_FALSE(At(a).selected);
    EXPECT_FALSE(At(b).selected);
    EXPECT_TRUE(At(c).selected);
}

TEST_F(BlocGameTest, SelectedBlockMatchesAfterItsRowLeftTheScreen) {
    // The row that came in first is the first to leave.
    BlockRef a{};
    bool found = false;
    for (int turn = 0; turn < 2000 && !found; ++turn) {
        for (int k = 0; k < 7 && !found; ++k) {
            if (Clickable({6, k})) {
                a = {6, k};
                found = true;
            }
        }
        if (!found) RunTurns(1);
    }
    ASSERT_TRUE(found);
    ClickBlock(a);
    ASSERT_TRUE(At(a).selected);
    // From a top of 2 the row has 479 pixels to go, or 958 moving turns, plus a pause of 120 at
    // each arrival; 5000 turns leave ample room.
    for (int turn = 0; turn < 5000 && S().rows[6].y < 481; ++turn) RunTurns(1);
    ASSERT_GE(S().rows[6].y, 481.0f);
    ASSERT_TRUE(At(a).selected) << "the row has not been sent in again";

    BlockRef b{};
    // Row 6 is left out, so the partner comes from a row still on the screen.
    ASSERT_TRUE(FindClickable(&b, 6));
    ClickBlock(b);
    RunTurns(1);
    EXPECT_LT(At(a).alpha, 0.91f) << "level 0: every pair matches";
    EXPECT_LT(At(b).alpha, 0.91f);
    EXPECT_EQ(S().streak, 1);
}

TEST_F(BlocGameTest, F4RestartsAtLevelZeroKeepingTheStreakAndEscapeKeepsBoth) {
    MatchPair();
    MatchPair();
    MatchPair();
    ASSERT_EQ(S().blocLevel, 1);
    ASSERT_EQ(S().streak, 1);

    PressKey(KeyEscape);
    ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    // Escape opened the menu, so its screen is released before the game is set up again.
    ReleaseMainMenu();
    InitBlocGame();
    ASSERT_EQ(CurrentFrameRoutine, BlocGameFrame);
    EXPECT_EQ(S().blocLevel, 1) << "the level carries over";
    EXPECT_EQ(S().streak, 1);
    EXPECT_EQ(S().rows[6].y, -98.0f) << "the board starts fresh";

    // The first arrival comes in turn 197 and its pause lasts to turn 316. Turn 300 therefore has
    // a running pause timer, row 6 at 0 and row 5 active, all of which F4 must undo.
    RunTurns(300);
    const float side = S().sideScroll;
    PressKey(KeyF4);
    EXPECT_EQ(S().blocLevel, 0);
    EXPECT_EQ(S().streak, 1) << "F4 leaves the streak";
    EXPECT_EQ(S().sideScroll, side) << "nothing is drawn in the F4 turn";
    EXPECT_EQ(S().pauseTimer, 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(S().rows[i].y, -98.0f) << "row " << i;
        EXPECT_EQ(S().rows[i].active, i == 6) << "row " << i;
    }
}

TEST_F(BlocGameTest, SelectedBlockIsDrawnOverItsSelectionFrame) {
    BlockRef a{};
    for (int turn = 0; turn < 2000 && !FindClickable(&a); ++turn) RunTurns(1);
    ASSERT_TRUE(FindClickable(&a));
    ClickBlock(a);
    ASSERT_TRUE(At(a).selected);
    RunTurns(1);

    KGraphic frame, atlas;
    frame.LoadPicture(ResolveDataPath("data\\gfx\\blocgame\\select.tga"));
    atlas.LoadPicture(ResolveDataPath("data\\gfx\\blocgame\\animals.tga"));
    const Block& block = At(a);
    const int x = block.x, yi = Top(a);
    // The atlas holds seven animals to a row: animal 17 is column 3, row 2, cut out from (261,
    // 168) to (343, 251).
    const int c = block.animal % 7, r = block.animal / 7;
    // The block swings about its centre, so the reference needs the angle of this moment.
    const float angle = block.amplitude * std::sin(block.phase);
    // Other blocks turn within a disc about their centre; points they may cover are left out.
    std::vector<ScreenPoint> candidates;
    // The selection frame starts 4 pixels left of the block, and sample points are taken every 8
    // pixels across it.
    for (const ScreenPoint& p : GridIn(x - 4, yi, x - 4 + static_cast<int>(frame.GetWidth()),
                                       yi + static_cast<int>(frame.GetHeight()), 8)) {
        bool free = p.x > 40 && p.x < 600 && p.y < 470;
        for (int i = 0; i < 7; ++i) {
            for (int k = 0; k < 7; ++k) {
                const Block& other = S().rows[i].blocks[k];
                if ((i == a.row && k == a.column) || !S().rows[i].active || other.animal >= EmptyCell ||
                    other.alpha <= 0) {
                    continue;
                }
                const float dx = p.x - (other.x + 41.0f);
                const float dy = p.y - (static_cast<int>(S().rows[i].y) + 41.5f);
                // Half the diagonal of an 82 x 83 box is about 58.3, so a radius of 61 covers a
                // neighbour at any angle with a little to spare.
                if (dx * dx + dy * dy < 61 * 61) free = false;
            }
        }
        if (free) candidates.push_back(p);
    }
    const auto reference = OpaqueReference(
        [&] {
            // The frame goes first and the block over it; the other order would give a reference
            // with the frame on top.
            frame.DrawPartBlended(0, 0, frame.GetWidth(), frame.GetHeight(),
                                  static_cast<int16_t>(x - 4), static_cast<int16_t>(yi));
            atlas.DrawPartTransformed(84 * c + 9, 83 * r + 2, 84 * c + 91, 83 * r + 85,
                                      static_cast<int16_t>(x), static_cast<int16_t>(yi), angle, 1, 1);
        },
        candidates);
    ExpectFrameShows(reference, "selected block over its frame");
}

}  // namespace
