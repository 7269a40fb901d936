// Tests of the switch choices of the screens whose moves are more than one click on a still place: the slices' rows and turns, the conveyor's riding blocks, the silhouettes' lift and drop; each choice performed as the mouse's own move.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "games/bloc/bloc_game.h"
#include "games/bloc/bloc_game_local.h"
#include "games/silhouette/silhouette_game.h"
#include "games/silhouette/silhouette_game_local.h"
#include "games/slice/slice_game.h"
#include "games/slice/slice_game_local.h"
#include "tests/games/player_fixture.h"

namespace {

// A click as the scanner makes it: the button down for 3 frames, then up for 3.
constexpr int ClickFramesDown = 3;
// The frames held up let the game see the release before another press. One click therefore costs
// 6 frames, and four clicks in a row cost 24.
constexpr int ClickFramesUp = 3;

// Asks a screen's routine for its choices at a stage, the way a scanner would: a full-size buffer
// goes in, the count comes back, and the list is cut to that count. A negative count fails the
// check and is then taken as 0, so the resize never gets a huge size.
std::vector<SwitchChoice> Choices(SwitchChoicesRoutine routine, int stage) {
    std::vector<SwitchChoice> choices(MaxSwitchChoices);
    const int count = routine(stage, choices.data(), MaxSwitchChoices);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, MaxSwitchChoices);
    choices.resize(static_cast<size_t>(std::max(count, 0)));
    return choices;
}

// Text for failure messages: where the highlight ring stands and where the press goes. The two can
// lie far apart, as with a slice row that is reached through the up or down button.
std::string Describe(const SwitchChoice& c) {
    return "choice " + std::to_string(c.id) + " ring (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
           ") " + std::to_string(c.width) + " x " + std::to_string(c.height) + ", press (" +
           std::to_string(c.pressX) + ", " + std::to_string(c.pressY) + ")";
}

// The ring may touch the right and bottom edges, since x + width is one past its last pixel: x 600
// with width 40 gives 640 and passes. The press is a pixel itself, so it may be at most (639,
// 479).
void ExpectOnScreen(const SwitchChoice& c) {
    EXPECT_GE(c.x, 0) << Describe(c);
    EXPECT_GE(c.y, 0) << Describe(c);
    EXPECT_GT(c.width, 0) << Describe(c);
    EXPECT_GT(c.height, 0) << Describe(c);
    EXPECT_LE(c.x + c.width, 640) << Describe(c);
    EXPECT_LE(c.y + c.height, 480) << Describe(c);
    EXPECT_TRUE(c.pressX >= 0 && c.pressX < 640 && c.pressY >= 0 && c.pressY < 480) << Describe(c);
    EXPECT_GE(c.clicks, 1) << Describe(c);
}

// The pointer rests on the highlighted choice for a frame, button up, then makes the
// choice's move.
void Perform(const SwitchChoice& c) {
    // The pointer is put in place before the button changes, so a press or a release happens at
    // the choice and not at the place the pointer had before.
    TestHost::SetMouse(c.pressX, c.pressY);
    switch (c.press) {
    case SwitchPress::Click:
        // One frame with the button up comes first, so that the press after it is a fresh one even
        // if the button was held before. With two clicks the whole move takes 1 + 2 * 6 = 13
        // frames.
        TestHost::SetMouseButton(false);
        RunTurns(1);
        for (int i = 0; i < c.clicks; ++i) {
            TestHost::SetMouseButton(true);
            RunTurns(ClickFramesDown);
            TestHost::SetMouseButton(false);
            RunTurns(ClickFramesUp);
        }
        break;
    // A lift ends with the button still down. The animal stays in hand through whatever the test
    // does next, until a drop lets it go.
    case SwitchPress::Lift:
        TestHost::SetMouseButton(false);
        RunTurns(1);
        TestHost::SetMouseButton(true);
        RunTurns(ClickFramesDown);
        break;
    // A drop expects the button to be down already from a lift. It holds on for 3 more frames at
    // the new place, so the dragged animal gets there before the release.
    case SwitchPress::Drop:
        TestHost::SetMouseButton(true);
        RunTurns(ClickFramesDown);
        TestHost::SetMouseButton(false);
        RunTurns(ClickFramesUp);
        break;
    }
}

// A game screen entered for the test and released after it.
template <void (*Init)(), FrameRoutine Frame>
class GameSwitchTest : public ScreenTest {
protected:
    // Starts the screen and checks that its frame routine is the one now running. A fatal failure
    // here returns from this function alone, so the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    static void Enter() {
        Init();
        ASSERT_EQ(CurrentFrameRoutine, Frame);
    }
    void TearDown() override { ReleaseAllScreens(); }
};

// ---- Slices -------------------------------------------------------------------------

struct Rect {
    int x, y, w, h;
    // The border counts as outside. For the up button {213, 248, 45, 50} the pixels that hold are
    // x 214 to 257 and y 249 to 297.
    bool HoldsStrictly(int px, int py) const { return x < px && px < x + w && y < py && py < y + h; }
};
// The game's up, down, slide-left and slide-right buttons.
constexpr Rect SliceButtonRects[4] = {{213, 248, 45, 50}, {213, 413, 45, 50}, {275, 413, 45, 50}, {320, 413, 45, 50}};

// Answers the index in the table above, or -1 for a point on none of the buttons. The two slide
// buttons share the edge x = 320, and because the test is strict a press there belongs to neither.
int SliceButtonAt(int x, int y) {
    for (int b = 0; b < 4; ++b) {
        if (SliceButtonRects[b].HoldsStrictly(x, y)) return b;
    }
    return -1;
}

class SliceSwitchTest : public GameSwitchTest<InitSliceGame, SliceGameFrame> {
protected:
    // The level is written before the screen is entered, so that the puzzle is set up with it. The
    // last check makes sure that the wanted number of rows really came in, as the tests index the
    // rows by it.
    void StartAtLevel(int16_t rows) {
        TestHost::SetClock(1000);
        SliceGame.level = rows;
        ASSERT_NO_FATAL_FAILURE(Enter());
        RunTurns(60);  // the rows have come in
        ASSERT_EQ(static_cast<int>(SliceGame.sliceCount), rows);
    }

    // Looks at the speeds before running a frame, so it costs nothing when the rows already rest.
    // After 100 frames it gives up with a failure instead of hanging the test.
    static void RunUntilRowsRest() {
        for (int turn = 0; turn < 100; ++turn) {
            bool moving = false;
            for (int k = 0; k < static_cast<int>(SliceGame.sliceCount); ++k) moving |= SliceGame.sliceVelocity[k] != 0;
            if (!moving) return;
            RunTurns(1);
        }
        ADD_FAILURE() << "a row never came to rest";
    }

    // The cells are indexed by column first and row second. The row is copied out, so a snapshot
    // taken before a turn keeps its values while the game goes on.
    static std::vector<int16_t> Row(int k) {
        std::vector<int16_t> row;
        for (int j = 0; j < 5; ++j) row.push_back(SliceGame.cells[j][k]);
        return row;
    }
};

// The rows form a ring, and the choice must take the shorter way round it. Each case sets the
// starting row, compares the planned button and clicks with the table, then performs them to see
// that the game ends on the chosen row.
TEST_F(SliceSwitchTest, EachRowIsReachedByItsClicksOnUpOrDown) {
    struct Case {
        int16_t rows;
        int32_t selected;
        int chosen;
        int clicks;
        int button;  // 0 up, 1 down, -1 the row itself
    };
    // With 4 rows, going from 0 to 3 is one click up over the top edge instead of three down. With
    // 8 rows, 6 to 1 is three clicks down: 7, 0, 1. When both ways are equally long, as from 0 to
    // 2 of 4 or 0 to 4 of 8, down is taken.
    const Case cases[] = {
        {4, 0, 1, 1, 1},  {4, 0, 2, 2, 1},  {4, 0, 3, 1, 0},  {4, 2, 0, 2, 1},
        {4, 2, 1, 1, 0},  {5, 1, 4, 2, 0},  {8, 7, 0, 1, 1},  {8, 0, 4, 4, 1},
        {8, 6, 1, 3, 1},  {8, 5, 2, 3, 0},  {4, 3, 3, 1, -1}, {1, 0, 0, 1, -1},
    };
    const int16_t levels[] = {1, 4, 5, 8};
    // A level is entered once and its cases run one after another on the same puzzle. That works
    // because choosing a row changes the selection and no case depends on the one before.
    for (int16_t level : levels) {
        StartAtLevel(level);
        for (const Case& c : cases) {
            if (c.rows != level) continue;
            SCOPED_TRACE("rows " + std::to_string(c.rows) + ", from row " + std::to_string(c.selected) + " to row " +
                         std::to_string(c.chosen));
            // The selection is written straight into the game before the choices are asked for,
            // since the button and the clicks are worked out from the row selected at that moment.
            SliceGame.selectedSlice = c.selected;
            const std::vector<SwitchChoice> rows = Choices(SliceGameSwitchChoices, 0);
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
            // The list holds all rows from top to bottom, with the row's index as its id,
            // whichever row is selected. Stage 1, the turns, follows a row. Rings may touch but
            // not overlap, so a highlight points at one row.
            for (size_t k = 0; k < rows.size(); ++k) {
                ExpectOnScreen(rows[k]);
                EXPECT_EQ(rows[k].id, k);
                EXPECT_EQ(rows[k].press, SwitchPress::Click);
                EXPECT_EQ(rows[k].nextStage, 1);
                if (k > 0) {
                    EXPECT_GE(rows[k].y, rows[k - 1].y + rows[k - 1].height) << "rows overlap";
                }
            }
            const SwitchChoice& choice = rows[static_cast<size_t>(c.chosen)];
            EXPECT_EQ(choice.clicks, c.clicks) << Describe(choice);
            EXPECT_EQ(SliceButtonAt(choice.pressX, choice.pressY), c.button) << Describe(choice);
            // The selected row needs no step up or down, yet a choice has at least one click. That
            // click goes to the row's own ring and must leave the selection as it is.
            if (c.button == -1) {
                const Rect ring{choice.x, choice.y, choice.width, choice.height};
                EXPECT_TRUE(ring.HoldsStrictly(choice.pressX, choice.pressY))
                    << "the selected row is pressed on itself: " << Describe(choice);
            }
            Perform(choice);
            EXPECT_EQ(SliceGame.selectedSlice, c.chosen) << "after " << int(choice.clicks) << " clicks";
            EXPECT_FALSE(SliceGame.selectLatch) << "the latch is open again for the next click";
        }
        // The next level enters the screen again, so this one is released first. TearDown does the
        // same for whatever is left after the last level.
        ReleaseAllScreens();
    }
}

// Chooses a row, then turns it once left and twice right, and compares the whole board after each
// turn. This covers both directions, the wrap at the ends and the rows that must stay still.
TEST_F(SliceSwitchTest, TheTurnsOfTheChosenRowSlideItOneStepEachWay) {
    StartAtLevel(4);
    // Row 3 is never turned and stays wrong, so that no turn can solve the puzzle.
    if (SliceGame.cells[2][3] == SliceGame.targetAnimal) std::swap(SliceGame.cells[2][3], SliceGame.cells[0][3]);
    // The order makes the selection travel: from row 2 to row 0 takes two clicks, from row 0 to
    // row 1 one. The turns are thus tested after different moves of the selection.
    for (int k : {2, 0, 1}) {
        SCOPED_TRACE("row " + std::to_string(k));
        Perform(Choices(SliceGameSwitchChoices, 0)[static_cast<size_t>(k)]);
        ASSERT_EQ(SliceGame.selectedSlice, k);

        // The turns are asked for after the row has been chosen and performed, because their rings
        // stand at the selected row. Asked earlier, they would be at the row selected before.
        const std::vector<SwitchChoice> turns = Choices(SliceGameSwitchChoices, 1);
        ASSERT_EQ(turns.size(), 2u);
        EXPECT_EQ(turns[0].mark, SwitchMark::TurnLeft);
        EXPECT_EQ(turns[1].mark, SwitchMark::TurnRight);
        // Row choices are fetched again to get the ring of row k. The turn rings are measured
        // against it: they cross its middle line and stay within its left and right ends.
        const std::vector<SwitchChoice> rows = Choices(SliceGameSwitchChoices, 0);
        const SwitchChoice& row = rows[static_cast<size_t>(k)];
        for (const SwitchChoice& turn : turns) {
            ExpectOnScreen(turn);
            EXPECT_EQ(turn.press, SwitchPress::Click);
            EXPECT_EQ(turn.clicks, 1);
            EXPECT_EQ(turn.nextStage, 0);
            // The ring stands at the row, across its middle.
            const int middle = row.y + row.height / 2;
            EXPECT_TRUE(turn.y <= middle && middle < turn.y + turn.height) << Describe(turn) << " / " << Describe(row);
            EXPECT_TRUE(row.x <= turn.x && turn.x + turn.width <= row.x + row.width) << Describe(turn);
        }
        EXPECT_LT(turns[0].x, turns[1].x) << "the left turn stands left of the right one";
        // The ring shows the turn at the row, but the press goes to the game's own slide button:
        // index 2 for left, index 3 for right.
        EXPECT_EQ(SliceButtonAt(turns[0].pressX, turns[0].pressY), 2) << Describe(turns[0]);
        EXPECT_EQ(SliceButtonAt(turns[1].pressX, turns[1].pressY), 3) << Describe(turns[1]);

        struct Turn {
            size_t choice;
            int shift;  // new cells[j] = old cells[(j + shift) % 5]
        };
        // A left turn has shift 1: a b c d e becomes b c d e a. A right turn has shift 4, which is
        // one step back modulo 5, and gives e a b c d. One left and two rights leave the row one
        // step right of its start.
        for (const Turn t : {Turn{0, 1}, Turn{1, 4}, Turn{1, 4}}) {
            std::vector<std::vector<int16_t>> before;
            // All four rows are saved, not just the turned one, so that a turn which also moved a
            // neighbour would be caught.
            for (int r = 0; r < 4; ++r) before.push_back(Row(r));
            Perform(Choices(SliceGameSwitchChoices, 1)[t.choice]);
            // The next turn and the comparison wait until no row has any speed left, so a slide in
            // progress cannot disturb either.
            RunUntilRowsRest();
            for (int r = 0; r < 4; ++r) {
                std::vector<int16_t> expected = before[static_cast<size_t>(r)];
                if (r == k) {
                    for (int j = 0; j < 5; ++j) expected[static_cast<size_t>(j)] = before[static_cast<size_t>(r)][static_cast<size_t>((j + t.shift) % 5)];
                }
                EXPECT_EQ(Row(r), expected) << "row " << r << " after turn " << t.choice << " of row " << k;
            }
            EXPECT_EQ(SliceGame.selectedSlice, k) << "a turn leaves the selection where it is";
        }
    }
}

// Plays a puzzle to its end with nothing but offered choices, by bringing the target animal to
// column 2 of each row. Then it follows the win frame by frame and checks that both stages stay
// empty until the next puzzle.
TEST_F(SliceSwitchTest, ChoicesAloneSolveAPuzzleAndNoneAreOfferedWhileItIsWon) {
    StartAtLevel(4);
    int choosings = 0;
    for (int k = 0; k < 4 && !SliceGame.winning; ++k) {
        while (!SliceGame.winning && SliceGame.cells[2][k] != SliceGame.targetAnimal) {
            // Finds the column where the target animal now stands. The search relies on the row
            // holding that animal in one of its five cells.
            int at = 0;
            while (SliceGame.cells[at][k] != SliceGame.targetAnimal) ++at;
            // Takes the shorter way to column 2. From column 0 the distance to the right is 2, so
            // it goes right twice; from column 4 it is (2 - 4 + 5) % 5 = 3, so it goes left twice.
            const bool right = (2 - at + 5) % 5 <= 2;
            Perform(Choices(SliceGameSwitchChoices, 0)[static_cast<size_t>(k)]);
            Perform(Choices(SliceGameSwitchChoices, 1)[right ? 1 : 0]);
            // One turn costs two choosings, the row and the direction. A row needs two turns at
            // most, so four rows take up to 16, and the limit of 40 is reached only when turns do
            // not do what they should.
            choosings += 2;
            RunUntilRowsRest();
            ASSERT_LT(choosings, 40) << "the puzzle is not getting solved";
        }
    }
    ASSERT_TRUE(SliceGame.winning) << "after " << choosings << " choosings";
    int turns = 0;
    // The choices are asked for before each frame of the win, so its first frame is covered too.
    // The limit of 200 ends the loop if the win never does, and the check after it then fails.
    while (SliceGame.winning && turns < 200) {
        EXPECT_TRUE(Choices(SliceGameSwitchChoices, 0).empty()) << "rows offered during the win, turn " << turns;
        EXPECT_TRUE(Choices(SliceGameSwitchChoices, 1).empty()) << "turns offered during the win, turn " << turns;
        RunTurns(1);
        ++turns;
    }
    ASSERT_FALSE(SliceGame.winning);
    EXPECT_EQ(Choices(SliceGameSwitchChoices, 0).size(), 4u) << "the next puzzle's rows";
    EXPECT_EQ(Choices(SliceGameSwitchChoices, 1).size(), 2u);
}

// ---- Conveyor -----------------------------------------------------------------------

class BlocSwitchTest : public GameSwitchTest<InitBlocGame, BlocGameFrame> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TestHost::SetClock(777);
        ASSERT_NO_FATAL_FAILURE(Enter());
    }

    // An id is the row's index times 7 plus the column: 45 is row 6, column 3. It names a place in
    // the game's arrays and not on the screen, so it stays with its block while the row rides.
    static const Block& BlockOf(const SwitchChoice& c) { return BlocGame.rows[c.id / 7].blocks[c.id % 7]; }
    // The row's height is a float and the cast drops the fraction toward zero, so a row at -20.5
    // counts as -20.
    static int TopOf(const SwitchChoice& c) { return static_cast<int>(BlocGame.rows[c.id / 7].y); }

    // Where the mouse takes a click on the block: its box, inclusive, at its row's place now.
    static bool UnderClick(const SwitchChoice& c, int x, int y) {
        const Block& block = BlockOf(c);
        // Both ends belong to the box, which makes it 83 pixels wide and 84 high.
        return block.x <= x && x <= block.x + 82 && TopOf(c) <= y && y <= TopOf(c) + 83;
    }

    // Runs until at least `rows` rows stand fully or partly on the screen and the
    // conveyor is moving.
    static void RunUntilRowsShow(int rows) {
        // The test comes before the frame, so the state it was looking for is still untouched on
        // return. Waiting for a pause timer of 0 matters, because the conveyor stands still during
        // a pause.
        for (int turn = 0; turn < 3000; ++turn) {
            int showing = 0;
            for (const BlocRow& row : BlocGame.rows) showing += row.active && row.y > -83 && row.y < 480;
            if (showing >= rows && BlocGame.pauseTimer == 0) return;
            RunTurns(1);
        }
        FAIL() << "fewer than " << rows << " rows came in";
    }

    // Checks a list of choices against the game's state at the same moment, in both directions:
    // what is offered must be clickable, and what is plainly clickable must be offered. It has to
    // be called before any further frame runs, as the rows ride on.
    static void CheckChoices(const std::vector<SwitchChoice>& choices) {
        std::set<int> ids;
        for (size_t n = 0; n < choices.size(); ++n) {
            const SwitchChoice& c = choices[n];
            ExpectOnScreen(c);
            EXPECT_EQ(c.press, SwitchPress::Click);
            EXPECT_EQ(c.clicks, 1);
            EXPECT_EQ(c.nextStage, 0);
            // The insert reports whether the id was new. The set is used again below to look up
            // the blocks that have to be offered.
            EXPECT_TRUE(ids.insert(c.id).second) << "two choices with id " << c.id;
            // This one is fatal because the id is used as an index right after it. With 7 rows of
            // 7 blocks, 48 is the last valid id.
            ASSERT_LT(c.id, 49) << Describe(c);
            const Block& block = BlockOf(c);
            EXPECT_TRUE(BlocGame.rows[c.id / 7].active) << Describe(c);
            EXPECT_LT(block.animal, EmptyCell) << Describe(c);
            // Full opacity is asked for exactly: a block whose fade has begun is below 1 and no
            // longer counts as a choice.
            EXPECT_EQ(block.alpha, 1.0f) << Describe(c);
            EXPECT_EQ(c.x, block.x) << Describe(c);
            EXPECT_TRUE(c.pressX >= c.x && c.pressX < c.x + c.width && c.pressY >= c.y && c.pressY < c.y + c.height)
                << "pressed outside its ring: " << Describe(c);
            EXPECT_TRUE(UnderClick(c, c.pressX, c.pressY)) << Describe(c) << ", block top " << TopOf(c);
            // Three pixels of ride in a click's frames: still under the press at the release.
            EXPECT_TRUE(c.pressY >= TopOf(c) + 3) << Describe(c) << ", block top " << TopOf(c);
            EXPECT_LT(c.pressX, 600) << "under the home button: " << Describe(c);
            if (n > 0) {
                const SwitchChoice& p = choices[n - 1];
                // Reading order goes by the row's height on the screen, not by its index. Blocks
                // of one row share the same top, and there the smaller x comes first.
                EXPECT_TRUE(TopOf(p) < TopOf(c) || (TopOf(p) == TopOf(c) && p.x < c.x))
                    << "out of reading order: " << Describe(p) << " before " << Describe(c);
            }
        }
        // Nothing clickable is left out.
        for (int i = 0; i < 7; ++i) {
            const BlocRow& row = BlocGame.rows[i];
            const int top = static_cast<int>(row.y);
            // Rows close to the edges are passed over here. They may be offered while a usable
            // strip of them shows, but this check demands only the rows that stand well within
            // reach.
            if (!row.active || top < -70 || top > 460) continue;
            for (int k = 0; k < 7; ++k) {
                const Block& block = row.blocks[k];
                if (block.animal < EmptyCell && block.alpha == 1) {
                    EXPECT_EQ(ids.count(i * 7 + k), 1u) << "block of row " << i << ", column " << k << " at y " << top
                                                        << " is not offered";
                }
            }
        }
    }
};

TEST_F(BlocSwitchTest, TheClickableBlocksInReadingOrderWithTheirIdsAsTheyRide) {
    // Four kinds of animal and an empty cell in every row.
    for (int i = 0; i < 7; ++i) {
        // The empty cell moves one column on with each row, and the rest cycle through four
        // animals: row 2 is empty in column 2 and holds animal (2 + 3) % 4 = 1 in column 3.
        for (int k = 0; k < 7; ++k) BlocGame.rows[i].blocks[k].animal = static_cast<int16_t>(k == (i % 7) ? EmptyCell : (i + k) % 4);
    }
    RunUntilRowsShow(4);
    // A block fading after its pair and an empty cell are not offered.
    BlocGame.rows[6].blocks[1].alpha = 0.5f;
    // Together with the faded block above, these are ids 43 and 38, the two that must be missing
    // from the list.
    BlocGame.rows[5].blocks[3].animal = EmptyCell;

    std::vector<SwitchChoice> before = Choices(BlocGameSwitchChoices, 0);
    // More than six choices means that at least two rows take part, so the order between rows is
    // tested as well.
    ASSERT_GT(before.size(), 6u);
    CheckChoices(before);
    for (const SwitchChoice& c : before) {
        EXPECT_NE(c.id, 6 * 7 + 1) << "a fading block is offered";
        EXPECT_NE(c.id, 5 * 7 + 3) << "an empty cell is offered";
    }

    // The conveyor moves and pauses; each id stays on its block.
    for (int step = 0; step < 12; ++step) {
        const float rode = BlocGame.rows[before.front().id / 7].y;
        // The animals are copied now, since BlockOf reads the live game and would answer with the
        // later animal once the frames have run.
        std::vector<int16_t> animals;
        for (const SwitchChoice& b : before) animals.push_back(BlockOf(b).animal);
        RunTurns(37);
        const float ride = BlocGame.rows[before.front().id / 7].y - rode;
        const std::vector<SwitchChoice> after = Choices(BlocGameSwitchChoices, 0);
        CheckChoices(after);
        int kept = 0;
        // Blocks enter and leave the screen between the two lists, so just the ids found in both
        // are compared, whatever their positions in the lists.
        for (const SwitchChoice& a : after) {
            for (size_t n = 0; n < before.size(); ++n) {
                const SwitchChoice& b = before[n];
                if (a.id != b.id) continue;
                ++kept;
                EXPECT_EQ(a.x, b.x) << "id " << a.id << " changed column";
                EXPECT_EQ(BlockOf(a).animal, animals[n]) << "id " << a.id << " moved to another block";
                // A ring cut off at the top or bottom edge does not move as far as its row, so
                // only whole rings are compared with the ride. One pixel of difference is allowed
                // for the fraction lost between the float height and the whole ring position.
                if (b.y > 0 && b.y + b.height < 480 && a.y > 0 && a.y + a.height < 480) {
                    EXPECT_LE(std::abs(a.y - b.y - ride), 1.0f) << "id " << a.id << " did not ride with its row";
                }
            }
        }
        EXPECT_GT(kept, 0) << "no id lasted 37 frames";
        // The next step is measured from here. Rows can therefore come and go over the 12 * 37 =
        // 444 frames, as long as some id lasts through each step.
        before = after;
    }
}

// Puts a single row at heights from above the screen to below it and chooses two equal blocks
// wherever the row is offered. Each choice must still hit its block although the conveyor rides on
// during the clicks.
TEST_F(BlocSwitchTest, AChosenBlockIsSelectedAtEveryHeightItIsOffered) {
    struct Case {
        float y;
        bool offered;
    };
    // A row at -82.5 still reaches pixel 1 and is offered; at -90.5 it ends above the screen. Near
    // the bottom 465 leaves 15 pixels to press and is offered, while 474 leaves 6 and is not.
    const Case cases[] = {
        {-90.5f, false}, {-82.5f, true}, {-60, true}, {-20.5f, true}, {100.5f, true},
        {300, true},     {420, true},    {465, true}, {474, false},   {490, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row top at " + std::to_string(c.y));
        BlocGame.blocLevel = 0;  // every block the same animal: no empty cell in the way
        // With the other rows switched off, the list can hold nothing but row 3, and its size
        // tells directly which blocks are offered.
        for (int16_t i = 0; i < 7; ++i) BlocGame.rows[i].active = false;
        BlocRow& row = BlocGame.rows[3];
        row.active = true;
        row.y = c.y;
        // The earlier case left two blocks faded and changed, so the whole row is set afresh: one
        // animal, fully visible, none selected.
        for (int k = 0; k < 7; ++k) {
            row.blocks[k].animal = 0;
            row.blocks[k].alpha = 1;
            row.blocks[k].selected = false;
        }
        // A pair made in the case before may have stopped the conveyor. The row has to ride here,
        // or the clicks would be tested on still blocks.
        BlocGame.pauseTimer = 0;
        const std::vector<SwitchChoice> choices = Choices(BlocGameSwitchChoices, 0);
        if (!c.offered) {
            EXPECT_TRUE(choices.empty()) << choices.size() << " offered";
            continue;
        }
        ASSERT_EQ(choices.size(), 7u);
        CheckChoices(choices);
        // The choices come in reading order, so positions 2 and 6 are columns 2 and 6, with ids 23
        // and 27. The ids are kept rather than the choices, whose press points go out of date as
        // the row rides.
        const uint16_t first = choices[2].id, second = choices[6].id;
        ASSERT_EQ(first, 3 * 7 + 2);
        ASSERT_EQ(second, 3 * 7 + 6);
        // Each chosen as the scanner does: where its block is at the moment of choosing.
        const auto choose = [&](uint16_t id) {
            // A single click already runs 7 frames, so the second block stands elsewhere than in
            // the first list. Asking again gives its present place, and the id finds the same
            // block.
            for (const SwitchChoice& now : Choices(BlocGameSwitchChoices, 0)) {
                if (now.id == id) return Perform(now);
            }
            ADD_FAILURE() << "id " << id << " is no longer offered";
        };
        choose(first);
        EXPECT_TRUE(BlocGame.rows[3].blocks[2].selected) << "block top now " << static_cast<int>(row.y);
        choose(second);
        // The second one pairs with the first: both fade and leave the choices.
        EXPECT_LT(BlocGame.rows[3].blocks[2].alpha, 1.0f) << "no pair after the second choice";
        EXPECT_LT(BlocGame.rows[3].blocks[6].alpha, 1.0f) << "no pair after the second choice";
        const std::vector<SwitchChoice> left = Choices(BlocGameSwitchChoices, 0);
        // Near the bottom the row may have ridden too low to be offered by now.
        if (row.y <= 460) {
            EXPECT_EQ(left.size(), 5u) << "the rest of the row";
        }
        // Checked at every height, also where the count above is skipped: neither block of the
        // pair may come back into the list.
        for (const SwitchChoice& l : left) EXPECT_TRUE(l.id != first && l.id != second) << Describe(l);
    }
}

// ---- Silhouettes --------------------------------------------------------------------

class SilhouetteSwitchTest : public GameSwitchTest<InitSilhouetteGame, SilhouetteGameFrame> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Enter());
        // Shadow j shows animal j; piece i holds animal (i + 2) mod 5.
        for (int i = 0; i < SilhouetteCount; ++i) {
            // The animals are dealt by hand after the screen is entered, in place of the game's
            // own deal, so each test knows which shadow is right for which piece.
            SilhouetteGame.silhouettes[i].animal = static_cast<float>(i);
            SilhouetteGame.pieces[i].animal = static_cast<float>((i + 2) % 5);
        }
        RunTurns(20);  // faded in
    }

    // Shadow j shows animal j, so the number of a piece's animal is also its shadow: piece 0
    // belongs on 2, piece 3 on 0, piece 4 on 1.
    static int ShadowOf(int piece) { return (piece + 2) % 5; }

    // Lifts the piece by its choice and drags it over every shadow offered, in turn,
    // as the highlight goes; answers the shadows' choices.
    static std::vector<SwitchChoice> LiftAndSweep(int piece) {
        const std::vector<SwitchChoice> animals = Choices(SilhouetteGameSwitchChoices, 0);
        // Looks for the id, not the position: placed animals drop out of the list, and the later
        // ones move up.
        const auto it = std::find_if(animals.begin(), animals.end(), [&](const SwitchChoice& c) { return c.id == piece; });
        EXPECT_NE(it, animals.end()) << "piece " << piece << " is not offered";
        // The function returns a value, so the checks in it cannot be fatal ones. This return
        // keeps a missing piece from being read past the end of the list.
        if (it == animals.end()) return {};
        Perform(*it);
        EXPECT_EQ(SilhouetteGame.draggedPiece, piece) << "the lift did not pick it up";
        // The shadows are asked for while the piece is in the hand, as they would be after a real
        // lift.
        const std::vector<SwitchChoice> shadows = Choices(SilhouetteGameSwitchChoices, 1);
        // The button is not touched here, so it stays down from the lift. On return the piece
        // hangs over the last shadow, and the caller has to make the drop.
        for (const SwitchChoice& s : shadows) {
            TestHost::SetMouse(s.pressX, s.pressY);
            RunTurns(5);
            EXPECT_EQ(SilhouetteGame.draggedPiece, piece) << "let go while sweeping";
        }
        return shadows;
    }

    static SwitchChoice ShadowChoice(const std::vector<SwitchChoice>& shadows, int shadow) {
        for (const SwitchChoice& s : shadows) {
            if (s.id == shadow) return s;
        }
        ADD_FAILURE() << "shadow " << shadow << " is not offered";
        return {};
    }
};

TEST_F(SilhouetteSwitchTest, TheAnimalsLiftAndTheEmptyShadowsDrop) {
    struct Stage {
        int stage;
        SwitchPress press;
        int nextStage;
        const char* on;
    };
    // The two stages lead to each other: an animal lifts and goes on to the shadows, a shadow
    // drops and goes back to the animals. Stage 1 is asked here with nothing lifted and still
    // lists all five.
    for (const Stage& st : {Stage{0, SwitchPress::Lift, 1, "animal"}, Stage{1, SwitchPress::Drop, 0, "shadow"}}) {
        const std::vector<SwitchChoice> choices = Choices(SilhouetteGameSwitchChoices, st.stage);
        ASSERT_EQ(choices.size(), 5u) << "stage " << st.stage;
        for (size_t i = 0; i < choices.size(); ++i) {
            const SwitchChoice& c = choices[i];
            ExpectOnScreen(c);
            EXPECT_EQ(c.id, i);
            EXPECT_EQ(c.press, st.press);
            EXPECT_EQ(c.nextStage, st.nextStage);
            // The animal takes a press on its 128 x 128 box; the shadow is where it lands.
            const float x = st.stage == 0 ? SilhouetteGame.pieces[i].x : SilhouetteGame.silhouettes[i].x;
            const float y = st.stage == 0 ? SilhouetteGame.pieces[i].y : SilhouetteGame.silhouettes[i].y;
            EXPECT_TRUE(x <= c.pressX && c.pressX <= x + 128 && y <= c.pressY && c.pressY <= y + 128)
                << "not on the " << st.on << ": " << Describe(c);
        }
    }
}

TEST_F(SilhouetteSwitchTest, ADropOnItsShadowPlacesTheAnimalAndOnAnotherSendsItBack) {
    struct Case {
        int piece;
        int shadow;
    };
    // Wrong shadows first, then the right one, for pieces in a mixed order.
    const Case cases[] = {
        {3, 1}, {3, 4}, {3, ShadowOf(3)}, {0, 4}, {0, ShadowOf(0)},
        {4, 3}, {4, ShadowOf(4)}, {1, 4}, {1, ShadowOf(1)},
    };
    std::set<int> placed;
    // A wrong shadow must still be empty when its case comes, as filled ones are not offered. By
    // {1, 4}, for example, shadows 0, 2 and 1 are filled, and 4 is free.
    for (const Case& c : cases) {
        SCOPED_TRACE("piece " + std::to_string(c.piece) + " dropped on shadow " + std::to_string(c.shadow));
        const std::vector<SwitchChoice> shadows = LiftAndSweep(c.piece);
        // Each placed animal takes one shadow off the list, so after two right drops three are
        // left to sweep over.
        EXPECT_EQ(shadows.size(), 5 - placed.size());
        Perform(ShadowChoice(shadows, c.shadow));
        const Piece& piece = SilhouetteGame.pieces[c.piece];
        EXPECT_EQ(SilhouetteGame.draggedPiece, NoPiece) << "still held after the drop";
        if (c.shadow == ShadowOf(c.piece)) {
            EXPECT_TRUE(piece.placed);
            EXPECT_TRUE(SilhouetteGame.silhouettes[c.shadow].filled);
            placed.insert(c.piece);
        } else {
            EXPECT_FALSE(piece.placed);
            EXPECT_FALSE(SilhouetteGame.silhouettes[c.shadow].filled);
            EXPECT_GT(piece.returnT, 0.0f) << "a wrong drop flies home";
            // Fourteen frames are enough for the flight. The position is then compared exactly, so
            // the piece must end on its home place and not just near it.
            RunTurns(14);
            EXPECT_EQ(piece.x, piece.homeX);
            EXPECT_EQ(piece.y, piece.homeY);
        }
        const std::vector<SwitchChoice> animals = Choices(SilhouetteGameSwitchChoices, 0);
        EXPECT_EQ(animals.size(), 5 - placed.size());
        for (const SwitchChoice& a : animals) EXPECT_EQ(placed.count(a.id), 0u) << "a placed animal is offered";
    }
}

// Piece 2 belongs on shadow 4 and is dropped on 0, which sends it flying home. It is chosen during
// the flight, and the button held from that lift has to take it up once it is back.
TEST_F(SilhouetteSwitchTest, AnAnimalChosenWhileItFliesBackIsPickedUpAsItLands) {
    LiftAndSweep(2);
    Perform(ShadowChoice(Choices(SilhouetteGameSwitchChoices, 1), 0));
    ASSERT_GT(SilhouetteGame.pieces[2].returnT, 0.0f);
    const std::vector<SwitchChoice> animals = Choices(SilhouetteGameSwitchChoices, 0);
    ASSERT_EQ(animals.size(), 5u);
    // All five are still offered, the flying one too, so position 2 is piece 2. The lift leaves
    // the button down, and the frames after it give the piece time to land under the pointer.
    Perform(animals[2]);
    RunTurns(14);
    EXPECT_EQ(SilhouetteGame.draggedPiece, 2);
    Perform(ShadowChoice(Choices(SilhouetteGameSwitchChoices, 1), ShadowOf(2)));
    EXPECT_TRUE(SilhouetteGame.pieces[2].placed);
}

// Places the five animals, then asks both stages before each frame while the board is full. The
// list must stay empty for the whole fade and come back with the new puzzle.
TEST_F(SilhouetteSwitchTest, AFullBoardOffersNothingUntilTheNextPuzzle) {
    for (int piece = 0; piece < SilhouetteCount; ++piece) {
        LiftAndSweep(piece);
        // The shadows are fetched again with the piece in hand. Those already filled are gone from
        // the list, so the right one is found by id.
        Perform(ShadowChoice(Choices(SilhouetteGameSwitchChoices, 1), ShadowOf(piece)));
        ASSERT_TRUE(SilhouetteGame.pieces[piece].placed) << "piece " << piece;
    }
    int turns = 0;
    // The full board ends when the filled count falls below five. The limit of 100 keeps a board
    // that never clears from looping on, and the five choices expected below would then be
    // missing.
    while (SilhouetteGame.filledCount >= SilhouetteCount && turns < 100) {
        EXPECT_TRUE(Choices(SilhouetteGameSwitchChoices, 0).empty()) << "animals offered on the full board";
        EXPECT_TRUE(Choices(SilhouetteGameSwitchChoices, 1).empty()) << "shadows offered on the full board";
        RunTurns(1);
        ++turns;
    }
    EXPECT_GT(turns, 30) << "the full board's fade";
    EXPECT_EQ(Choices(SilhouetteGameSwitchChoices, 0).size(), 5u) << "the next puzzle's animals";
    EXPECT_EQ(Choices(SilhouetteGameSwitchChoices, 1).size(), 5u) << "the next puzzle's shadows";
}

}  // namespace
