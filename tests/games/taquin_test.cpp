// Tests of TaquinGame: boards solved by a search and clicked through by a scripted player, the win, the reshuffle, what is drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"
#include "games/taquin/taquin_game.h"
#include "games/taquin/taquin_game_local.h"
#include "tests/games/screen_play.h"

namespace {

using play::Turn;
using play::TurnUntil;
using Board = std::array<int16_t, TaquinSlotCount>;

// The tests see the game's state through a const reference, so they can change it by playing but
// not by writing into it.
const TaquinGameState& S() { return TaquinGame; }

// A copy of which piece lies in which slot, to compare with the board after a click. It says
// nothing about where a piece is drawn, which lags behind during a slide.
Board Pieces() {
    Board board;
    for (int s = 0; s < TaquinSlotCount; ++s) board[s] = S().slots[s].piece;
    return board;
}

// Solved means that each numbered piece lies in the slot of its own number. The hole is not
// compared, as its place follows from the others.
bool IsSolved(const Board& board) {
    for (int s = 0; s < TaquinBlank; ++s) {
        if (board[s] != s) return false;
    }
    return true;
}

// Answers the slot of the hole, or -1 for a board without one.
int BlankOf(const Board& board) {
    for (int s = 0; s < TaquinSlotCount; ++s) {
        if (board[s] == TaquinBlank) return s;
    }
    return -1;
}

// Slots count along rows of three, and two are neighbours when their squared distance is 1. Slots
// 2 and 3 follow each other in number but give 4 + 1 = 5, so a row's end does not touch the next
// row's start. A slot is not next to itself.
bool Adjacent(int a, int b) {
    const int dc = a % 3 - b % 3, dr = a / 3 - b / 3;
    return dc * dc + dr * dr == 1;
}

// The shortest list of slots to click from board to the solved one.
std::vector<int> Solve(const Board& start) {
    // Breadth-first search over boards. The map serves twice: it marks the boards already seen,
    // and it keeps for each the board before it and the slot clicked to get here.
    std::map<Board, std::pair<Board, int>> cameFrom;
    std::queue<Board> open;
    cameFrom[start] = {start, -1};
    open.push(start);
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        if (IsSolved(board)) {
            std::vector<int> clicks;
            // Walks back from the solved board to the start and puts each click in front of the
            // later ones, so the list reads in playing order. A start that is solved already gives
            // an empty list.
            for (Board b = board; b != start; b = cameFrom[b].first) {
                clicks.insert(clicks.begin(), cameFrom[b].second);
            }
            return clicks;
        }
        const int blank = BlankOf(board);
        // A move swaps the hole with a neighbour, and the neighbour's slot is the one to click.
        // The hole then stands in that slot.
        for (int s = 0; s < TaquinSlotCount; ++s) {
            if (!Adjacent(s, blank)) continue;
            Board next = board;
            std::swap(next[s], next[blank]);
            // The queue reaches boards in order of distance, so the first way found to a board is
            // a shortest one and is never replaced.
            if (cameFrom.count(next) == 0) {
                cameFrom[next] = {board, s};
                open.push(next);
            }
        }
    }
    ADD_FAILURE() << "board cannot be solved";
    return {};
}

// A slide is over when no slot has a step left in either direction. Tests wait for this before
// they expect a new click to count.
bool AtRest() {
    for (const TaquinSlot& slot : S().slots) {
        if (slot.stepX != 0 || slot.stepY != 0) return false;
    }
    return true;
}

class TaquinGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        KGraphic puzzle;
        // The cell size comes from the puzzle picture itself, a third of its width and height in
        // whole pixels, so the expected places follow the picture and are not written into the
        // test.
        puzzle.LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1.tga"));
        cellWidth = static_cast<int>(puzzle.GetWidth() / 3);
        cellHeight = static_cast<int>(puzzle.GetHeight() / 3);
        ASSERT_GT(cellWidth, 3);
        InitTaquinGame();
        ASSERT_EQ(CurrentFrameRoutine, TaquinGameFrame);
    }
    // Both screens are released because a test may end, or fail, in the menu after Escape as well
    // as in the game.
    void TearDown() override {
        ReleaseTaquinGame();
        ReleaseMainMenu();
    }

    // The top left corner of a slot at rest. Slot 5 is column 2 of row 1, so it lies at (270 + 2 *
    // cellWidth, 90 + cellHeight).
    ScreenPoint Home(int slot) const {
        return {270 + slot % 3 * cellWidth, 90 + slot / 3 * cellHeight};
    }
    ScreenPoint Centre(int slot) const {
        return {Home(slot).x + cellWidth / 2, Home(slot).y + cellHeight / 2};
    }

    // Clicks a piece next to the hole and follows it: one pixel in the frame of the
    // click, three in every later one, at rest on the hole's place.
    void SlideAndFollow(int slot) {
        const Board before = Pieces();
        const int to = BlankOf(before);
        ASSERT_TRUE(Adjacent(slot, to)) << "slot " << slot << " is not next to the hole";
        const ScreenPoint from = Home(slot), target = Home(to);
        // Each difference is reduced to its sign, -1, 0 or 1. As the slots are neighbours, exactly
        // one of the two is not zero, and it gives the direction of the slide.
        const int dx = (target.x > from.x) - (target.x < from.x);
        const int dy = (target.y > from.y) - (target.y < from.y);

        play::ClickAt(Centre(slot).x, Centre(slot).y);
        // The piece changes slots in the frame of the click, and only its drawing travels. The
        // followed slot is therefore the former hole, not the one clicked.
        const TaquinSlot& moving = S().slots[to];
        ASSERT_EQ(moving.piece, before[slot]);
        ASSERT_EQ(S().slots[slot].piece, TaquinBlank);
        EXPECT_TRUE(TaquinGameSounds.slide->IsPlaying());
        EXPECT_EQ(moving.drawX, from.x + dx);
        EXPECT_EQ(moving.drawY, from.y + dy);
        // The distance is 1 after the click and grows by 3 a frame, cut off at the cell's size. In
        // a cell 120 wide it runs 1, 4, 7 up to 118, and the last step is just 2 pixels to 120.
        int travelled = 1, turns = 0;
        while (!AtRest() && turns < 200) {
            Turn();
            ++turns;
            travelled += 3;
            const int expected = std::min(travelled, dx != 0 ? cellWidth : cellHeight);
            ASSERT_EQ(moving.drawX, from.x + dx * expected) << "turn " << turns;
            ASSERT_EQ(moving.drawY, from.y + dy * expected) << "turn " << turns;
        }
        EXPECT_EQ(moving.drawX, target.x);
        EXPECT_EQ(moving.drawY, target.y);
    }

    void SolveByClicks() {
        // The way is worked out once from the present board. It stays right only while each click
        // does its slide, which SlideAndFollow confirms before the next one.
        for (int slot : Solve(Pieces())) {
            SCOPED_TRACE("click on slot " + std::to_string(slot));
            SlideAndFollow(slot);
            // A fatal failure in a called function ends just that function, so it has to be asked
            // for here, or the remaining clicks would go on from a wrong board.
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(IsSolved(Pieces()));
    }

    int cellWidth = 0;
    int cellHeight = 0;
};

TEST_F(TaquinGameTest, SolvedBoardShowsTheWinForAHundredFramesThenAHarderBoard) {
    // The second round plays the board that the first win dealt, which shows that the win can
    // start again and count from the beginning.
    for (int board = 0; board < 2; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        const int32_t shuffles = S().shuffleCount;
        ASSERT_FALSE(IsSolved(Pieces()));
        SolveByClicks();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(S().winTimer, 0) << "the win waits for the frame after the last slide";

        ParkMouse();
        play::CapturedTurn();
        // The first frame of the win already uses one of the hundred, so 99 are left. The shrink
        // and alpha values below have likewise taken one step each.
        EXPECT_EQ(S().winTimer, 99);
        EXPECT_TRUE(TaquinGameSounds.win->IsPlaying());
        EXPECT_EQ(S().winShrink, 1.0f - 0.004f);
        EXPECT_EQ(S().winAlpha, 1.0f - 0.009f);
        if (board == 0) {
            KGraphic win;
            win.LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1win.tga"));
            // The picture is compared in this one frame, where 2 - winShrink gives 1.004. The grid
            // stops at x 630 and y 470 if the picture would reach further.
            const int ww = static_cast<int>(win.GetWidth()), wh = static_cast<int>(win.GetHeight());
            const auto reference = OpaqueReference(
                [&] {
                    win.DrawPartTransformed(0, 0, ww, wh, 270, 90, 0, 2.0f - (1.0f - 0.004f),
                                            1.0f);
                },
                GridIn(270, 90, std::min(270 + ww, 630), std::min(90 + wh, 470), 8));
            ASSERT_FALSE(reference.empty());
            for (const ReferencePixel& r : reference) {
                EXPECT_TRUE(CloseTo(FramePixel(r.at.x, r.at.y), r.colour, 4))
                    << "win picture at (" << r.at.x << ", " << r.at.y << ")";
            }
        }

        // With 99 left, 98 frames bring the timer to 1 and must not deal anything yet. The new
        // board comes with the single frame after them.
        play::Turns(98);
        EXPECT_EQ(S().winTimer, 1);
        EXPECT_EQ(S().shuffleCount, shuffles);
        Turn();
        EXPECT_EQ(S().winTimer, 0);
        EXPECT_EQ(S().shuffleCount, shuffles + 4) << "the 100th frame deals a new board";
        EXPECT_FALSE(IsSolved(Pieces()));
        EXPECT_TRUE(AtRest());
    }
}

// Holding F4 deals a new board in every frame, so 150 frames test 150 deals. The count reads 4
// each time: it starts over with F4 instead of growing as it does after a win.
TEST_F(TaquinGameTest, F4DealsBoardsNeverSolvedAndAtMostThreeSlidesAway) {
    TestHost::SetKey(KeyF4, true);
    for (int turn = 0; turn < 150; ++turn) {
        Turn();
        SCOPED_TRACE("turn " + std::to_string(turn) + " with F4 held");
        ASSERT_EQ(S().shuffleCount, 4);
        const Board board = Pieces();
        ASSERT_FALSE(IsSolved(board));
        // The search answers the shortest way, so its length is the true distance of the board and
        // not just one possible solution.
        ASSERT_LE(Solve(board).size(), 3u);
        for (int s = 0; s < TaquinSlotCount; ++s) {
            ASSERT_EQ(S().slots[s].drawX, Home(s).x) << "shuffling draws at once";
            ASSERT_EQ(S().slots[s].drawY, Home(s).y);
        }
    }
    TestHost::SetKey(KeyF4, false);
    EXPECT_FALSE(TaquinGameSounds.slide->IsPlaying()) << "the shuffle is silent";
}

TEST_F(TaquinGameTest, ClicksOnTheHoleOrAwayFromItChangeNothing) {
    const Board board = Pieces();
    const int blank = BlankOf(board);
    for (int s = 0; s < TaquinSlotCount; ++s) {
        // The hole is not next to itself, so it is clicked here along with the distant pieces.
        if (Adjacent(s, blank)) continue;
        play::ClickAt(Centre(s).x, Centre(s).y);
        EXPECT_EQ(Pieces(), board) << "click on slot " << s << ", hole in " << blank;
        EXPECT_FALSE(TaquinGameSounds.slide->IsPlaying()) << "slot " << s;
        EXPECT_TRUE(AtRest());
    }
    // The strict edges of a piece next to the hole.
    const int next = blank % 3 > 0 ? blank - 1 : blank + 1;
    const ScreenPoint corner = Home(next);
    // One click goes on the left edge, one on the top edge. The slots beyond those edges are the
    // hole, not next to it, or off the board, so a click falling there would move nothing either.
    play::ClickAt(corner.x, corner.y + cellHeight / 2);
    play::ClickAt(corner.x + cellWidth / 2, corner.y);
    EXPECT_EQ(Pieces(), board) << "the edge of slot " << next << " is outside it";
}

TEST_F(TaquinGameTest, ClicksDuringASlideAreIgnoredAndAHeldButtonMovesOnce) {
    const Board board = Pieces();
    const int blank = BlankOf(board);
    int slot = -1;
    // Takes the first neighbour of the hole. There is one for any place of the hole, so the slot
    // is set when the loop ends.
    for (int s = 0; s < TaquinSlotCount && slot < 0; ++s) {
        if (Adjacent(s, blank)) slot = s;
    }
    play::ClickAt(Centre(slot).x, Centre(slot).y);
    ASSERT_FALSE(AtRest());
    const Board moved = Pieces();
    ASSERT_EQ(moved[blank], board[slot]) << "the piece left for the hole";
    ASSERT_EQ(moved[slot], TaquinBlank) << "and the piece on its way takes no click";

    // The new hole's other neighbours, clicked while the piece is on its way.
    TestHost::SetMouseButton(true);
    for (int s = 0; s < TaquinSlotCount && !AtRest(); ++s) {
        // The neighbour left out is the old hole, which now holds the piece on its way. The others
        // could all move if the board were at rest, so an unchanged board shows that the slide
        // blocks them.
        if (!Adjacent(s, slot) || s == blank) continue;
        TestHost::SetMouse(Centre(s).x, Centre(s).y);
        Turn();
        EXPECT_EQ(Pieces(), moved) << "click on slot " << s << " during the slide";
    }
    // The button goes up before the slide ends, so that no press is left over to move a piece when
    // the board comes to rest.
    TestHost::SetMouseButton(false);
    ASSERT_TRUE(TurnUntil(AtRest, 200));

    // Held over the piece to move from the start: it moves, and its old slot, now the
    // hole, takes no further click.
    const int back = blank;
    TestHost::SetMouse(Centre(back).x, Centre(back).y);
    TestHost::SetMouseButton(true);
    play::Turns(60);
    TestHost::SetMouseButton(false);
    // The same piece went out and back, so the board equals the one at the start. A further move
    // during the 60 frames would show as a difference.
    EXPECT_EQ(Pieces(), board) << "the piece went back into the hole once";
    EXPECT_TRUE(TurnUntil(AtRest, 200));
}

TEST_F(TaquinGameTest, EscapeReleasesAndTheNextVisitShufflesFourMore) {
    const int32_t shuffles = S().shuffleCount;
    play::KeyForOneTurn(KeyEscape);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_EQ(TaquinGameSounds.slide, nullptr);
    EXPECT_EQ(TaquinGameSounds.music, nullptr);
    // The game was already released by Escape, and its sounds are null. Releasing it once more
    // must do no harm, and the next start must come up as usual.
    ReleaseMainMenu();
    ReleaseTaquinGame();
    InitTaquinGame();
    ASSERT_EQ(CurrentFrameRoutine, TaquinGameFrame);
    // The count goes on from the earlier visit instead of starting over, so it is compared with
    // the value before leaving.
    EXPECT_EQ(S().shuffleCount, shuffles + 4);
}

TEST_F(TaquinGameTest, LeavingDuringTheWinLetsItFinishOnTheNextVisit) {
    SolveByClicks();
    ASSERT_FALSE(HasFatalFailure());
    // Ten frames of the win leave 90 of the hundred. The frame with Escape takes none, as the same
    // 90 is found on the next visit.
    play::Turns(10);
    ASSERT_EQ(S().winTimer, 90);
    play::KeyForOneTurn(KeyEscape);
    ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    ReleaseMainMenu();
    const int32_t shuffles = S().shuffleCount;
    InitTaquinGame();
    ASSERT_EQ(CurrentFrameRoutine, TaquinGameFrame);
    EXPECT_EQ(S().shuffleCount, shuffles + 4);
    EXPECT_EQ(S().winTimer, 90) << "the win values live for the whole run";

    // Every piece next to the hole is clicked in turn; the win takes no click.
    const Board board = Pieces();
    // At most four slots touch the hole, and the clicks use up a few frames of the win, well
    // before its new deal could change the board.
    for (int s = 0; s < TaquinSlotCount; ++s) {
        if (!Adjacent(s, BlankOf(board))) continue;
        play::ClickAt(Centre(s).x, Centre(s).y);
        EXPECT_EQ(Pieces(), board) << "slot " << s << " during the win";
    }
    // The win runs out on its own and deals again: 4 shuffles from entering the screen and 4 from
    // the end of the win make the 8 expected below.
    ASSERT_TRUE(TurnUntil([] { return S().winTimer == 0; }, 100));
    EXPECT_EQ(S().shuffleCount, shuffles + 8) << "and yet another board";
}

TEST_F(TaquinGameTest, MusicPlaysEvenWhenTheStartDialogSwitchedItOff) {
    // The test means something only with the music switched off, so that is made sure of first.
    ASSERT_EQ(MusicEnabled, 0);
    Turn();
    EXPECT_TRUE(play::HearsSomething(44100 * 3)) << "no effect plays, so this is the music";
}

TEST_F(TaquinGameTest, DrawsThePanelAndEveryPieceInItsSlot) {
    // The frame is captured before the reference pictures are drawn, so they are compared with
    // what the game itself put on the screen.
    play::CapturedTurn();
    KGraphic puzzle, panel;
    puzzle.LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1.tga"));
    panel.LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\slicemenu.tga"));
    ExpectFrameShows(OpaqueReference([&] { panel.DrawPartBlended(0, 0, 200, 250, 0, 0); },
                                     GridIn(0, 0, 200, 250, 6)),
                     "panel");
    for (int s = 0; s < TaquinSlotCount; ++s) {
        const TaquinSlot& slot = S().slots[s];
        // The hole has no picture of its own to look for. For the other slots the part of the
        // puzzle named by the slot's source corner must appear at the slot's place, which ties the
        // piece in the state to the piece on the screen.
        if (slot.piece == TaquinBlank) continue;
        const ScreenPoint at = Home(s);
        const auto reference = OpaqueReference(
            [&] {
                puzzle.DrawPartBlended(slot.sourceX, slot.sourceY, slot.sourceX + cellWidth,
                                       slot.sourceY + cellHeight, static_cast<int16_t>(at.x),
                                       static_cast<int16_t>(at.y));
            },
            GridIn(at.x, at.y, at.x + cellWidth, at.y + cellHeight, 4));
        ExpectFrameShows(reference, ("piece " + std::to_string(slot.piece) + " in slot " +
                                     std::to_string(s)).c_str());
    }
}

}  // namespace
