// A finger on the whole program, as SDL translates a touch into the mouse: one tap is one click across a screen change, the home button of every game, no pointer left behind.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/graphics/graphics.h"
#include "engine/paths/paths.h"
#include "games/bloc/bloc_game.h"
#include "games/bloc/bloc_game_local.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_game_local.h"
#include "games/menu/main_menu.h"
#include "games/screens.h"
#include "games/silhouette/silhouette_game.h"
#include "games/silhouette/silhouette_game_local.h"
#include "games/taquin/taquin_game.h"
#include "games/taquin/taquin_game_local.h"
#include "games/tictactoe/tictactoe_game.h"
#include "games/tictactoe/tictactoe_game_local.h"
#include "tests/games/player_fixture.h"

namespace {

class TouchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(LoadHomeButton(ResolveDataPath("data\\gfx\\home.tga")));
        ReleaseAllScreens();
        InitMainMenu();
        RunTurns(1);
    }
    void TearDown() override { ReleaseHomeButton(); }

    // Turns until `screen` is current, at most a few.
    static bool TurnsUntil(FrameRoutine screen) {
        for (int turn = 0; turn < 4 && CurrentFrameRoutine != screen; ++turn) RunTurns(1);
        return CurrentFrameRoutine == screen;
    }

    // A finger on (x, y) for `turns` turns after the one that saw it, then lifted; 0 is
    // a tap whose touch and lift both fall between two frames.
    static void Tap(int x, int y, int turns) {
        TestHost::SetFinger(x, y, true);
        if (turns == 0) TestHost::SetFinger(x, y, false);
        RunTurns(turns == 0 ? 2 : turns);
        if (turns != 0) TestHost::SetFinger(x, y, false);
        RunTurns(2);
    }
};

// 14 ms turns: a child's shortest tap and a finger left on the glass.
struct TapLength {
    const char* name;
    int turns;
};
const TapLength TapLengths[] = {{"a tap between two frames", 0}, {"50 ms", 4}, {"2 s", 143}};

// What a move would change in each game, as text.
std::string Marks() {
    std::string owners;
    for (const TicTacToeCell& cell : TicTacToeGame.board) owners += char('0' + cell.owner);
    return owners;
}
std::string Cards() {
    std::string states;
    for (const MemoryCard& card : MemoryGame.cards) states += char('0' + card.state);
    return states;
}
std::string PiecesInHand() {
    const SilhouetteGameState& s = SilhouetteGame;
    std::string pieces = std::to_string(s.draggedPiece);
    for (const Piece& piece : s.pieces) pieces += " " + std::to_string(piece.x) + "," + std::to_string(piece.y);
    return pieces;
}
std::string BlockSelections() {
    std::string selected;
    for (const BlocRow& row : BlocGame.rows) {
        for (const Block& block : row.blocks) selected += block.selected ? '1' : '0';
    }
    return selected;
}
std::string TaquinBoard() {
    std::string pieces;
    for (const TaquinSlot& slot : TaquinGame.slots) pieces += char('0' + slot.piece);
    return pieces;
}

// Menu buttons whose press lies over something to play with in the game it opens.
struct Entry {
    const char* game;
    FrameRoutine screen;
    int x, y;
    std::string (*moves)();
    // The same point tapped again in the game moves (where the deal does not decide).
    bool ownTapMoves;
};
const Entry Entries[] = {
    {"tictactoe", TicTacToeGameFrame, 500, 350, Marks, true},
    {"memory", MemoryGameFrame, 285, 200, Cards, true},
    {"silhouette", SilhouetteGameFrame, 191, 400, PiecesInHand, false},
    {"bloc", BlocGameFrame, 500, 215, BlockSelections, false},
    {"taquin", TaquinGameFrame, 370, 350, TaquinBoard, false},
};

TEST_F(TouchTest, TheTapThatOpensAGameMakesNoMoveInIt) {
    for (const Entry& e : Entries) {
        for (const TapLength& length : TapLengths) {
            SCOPED_TRACE(std::string(e.game) + ", " + length.name);
            TestHost::SetFinger(e.x, e.y, true);
            if (length.turns == 0) TestHost::SetFinger(e.x, e.y, false);
            ASSERT_TRUE(TurnsUntil(e.screen));
            const std::string dealt = e.moves();
            const int turns = length.turns == 0 ? 1 : length.turns;
            for (int turn = 0; turn < turns; ++turn) {
                RunTurns(1);
                ASSERT_EQ(e.moves(), dealt) << "turn " << turn << " with the finger down";
            }
            TestHost::SetFinger(e.x, e.y, false);
            RunTurns(3);
            EXPECT_EQ(e.moves(), dealt) << "after the lift";
            if (e.ownTapMoves) {
                Tap(e.x, e.y, 2);
                EXPECT_NE(e.moves(), dealt) << "a tap of the game's own is a move";
                PressKey(KeyF4);  // a new match or deal for the next round
            }
            PressKey(KeyEscape);
            ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
            RunTurns(1);
        }
    }
}

TEST_F(TouchTest, AMousePressThatOpensAGameMakesNoMoveInIt) {
    TestHost::SetMouse(500, 350);
    TestHost::SetMouseButton(true);
    ASSERT_TRUE(TurnsUntil(TicTacToeGameFrame));
    const std::string dealt = Marks();
    RunTurns(30);
    EXPECT_EQ(Marks(), dealt) << "held";
    TestHost::SetMouseButton(false);
    RunTurns(2);
    EXPECT_EQ(Marks(), dealt) << "let go";
    TestHost::SetMouseButton(true);
    RunTurns(2);
    EXPECT_NE(Marks(), dealt) << "a press of the game's own";
}

// The button's top left in each game, independent of the code's table.
struct HomeCase {
    const char* game;  // its name in the screens' table
    int menuX, menuY;  // a point of the game's menu button
    int x, y;
};
const HomeCase HomeCases[] = {
    {"slice", 375, 80, 592, 8},       {"music", 528, 80, 592, 8},
    {"memory", 312, 221, 592, 432},   {"bloc", 530, 215, 600, 8},
    {"taquin", 370, 370, 592, 8},     {"tictactoe", 585, 350, 592, 8},
    {"silhouette", 191, 364, 592, 8},
};

std::vector<ReferencePixel> HomePictureAt(int x, int y) {
    KGraphic home;
    home.LoadPicture(ResolveDataPath("data\\gfx\\home.tga"));
    return OpaqueReference(
        [&] {
            home.DrawPartBlended(0, 0, 40, 40, static_cast<int16_t>(x), static_cast<int16_t>(y));
        },
        GridIn(x, y, x + 40, y + 40, 8));
}

// The top-right button lies over the menu's second button: a finger held on it after
// the game is gone must not open that game.
TEST_F(TouchTest, EachGameShowsItsHomeButtonToAFingerAndATapOnItIsEscape) {
    for (const HomeCase& c : HomeCases) {
        SCOPED_TRACE(c.game);
        Tap(c.menuX, c.menuY, 4);
        ASSERT_EQ(CurrentFrameRoutine, FindScreen(c.game)->frame);
        RunTurns(1);
        ExpectFrameShows(HomePictureAt(c.x, c.y), "the home button");
        const int tx = c.x + 5, ty = c.y + 20;
        TestHost::SetFinger(tx, ty, true);
        RunTurns(2);
        EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "the turn that saw the tap";
        RunTurns(140);
        EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "the finger held on";
        TestHost::SetFinger(tx, ty, false);
        RunTurns(2);
        EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "lifted";
    }
}

// A slow frame: the finger that was down on the belt is lifted and taps the button
// before the next turn, which sees the button down as the last one did.
TEST_F(TouchTest, ATapOnTheHomeButtonRightAfterAnotherBetweenTwoFramesLeaves) {
    Tap(530, 215, 4);
    ASSERT_EQ(CurrentFrameRoutine, BlocGameFrame);
    TestHost::SetFinger(150, 300, true);
    RunTurns(2);
    TestHost::SetFinger(150, 300, false);
    TestHost::SetFinger(612, 28, true);
    TestHost::SetFinger(612, 28, false);
    RunTurns(2);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "the tap on the home button went unseen";
}

// The conveyor has no free corner: its button covers only the right end of the last
// column's blocks, and a tap on such a block just left of the button selects it.
TEST_F(TouchTest, BesideTheConveyorsButtonTheLastColumnsBlockTakesTheTap) {
    Tap(530, 215, 4);
    ASSERT_EQ(CurrentFrameRoutine, BlocGameFrame);
    int row = -1;
    for (int turn = 0; turn < 3000 && row < 0; ++turn) {
        RunTurns(1);
        for (int i = 0; i < 7; ++i) {
            const BlocRow& r = BlocGame.rows[i];
            if (r.active && r.y == 0 && r.blocks[6].animal < EmptyCell) row = i;
        }
    }
    ASSERT_GE(row, 0) << "no row with an animal in its last column stopped at the top in 3000 turns";
    Tap(596, 28, 4);
    EXPECT_EQ(CurrentFrameRoutine, BlocGameFrame) << "a tap on the block beside the button left the game";
    EXPECT_TRUE(BlocGame.rows[row].blocks[6].selected) << "the block beside the button was not selected";
}

TEST_F(TouchTest, AFingerSlidOntoTheHomeButtonDoesNotLeave) {
    Tap(191, 364, 4);
    ASSERT_EQ(CurrentFrameRoutine, SilhouetteGameFrame);
    TestHost::SetFinger(64, 414, true);
    RunTurns(2);
    ASSERT_EQ(SilhouetteGame.draggedPiece, 0);
    for (int step = 1; step <= 10; ++step) {
        TestHost::SetMouse(64 + (610 - 64) * step / 10, 414 + (28 - 414) * step / 10);
        RunTurns(1);
    }
    RunTurns(5);
    EXPECT_EQ(CurrentFrameRoutine, SilhouetteGameFrame) << "a drag that ends on the button";
    TestHost::SetFinger(610, 28, false);
    RunTurns(2);
    EXPECT_EQ(CurrentFrameRoutine, SilhouetteGameFrame);
}

TEST_F(TouchTest, WithAMouseNoHomeButtonAndItsCornerIsTheGames) {
    TestHost::MoveMouse(585, 350);
    RunTurns(1);
    Click(585, 350);
    ASSERT_EQ(CurrentFrameRoutine, TicTacToeGameFrame);
    ParkMouse();
    RunTurns(2);
    const std::vector<ReferencePixel> home = HomePictureAt(592, 8);
    int alike = 0;
    for (const ReferencePixel& r : home) alike += CloseTo(FramePixel(r.at.x, r.at.y), r.colour) ? 1 : 0;
    EXPECT_LT(alike, static_cast<int>(home.size()) / 4) << "the home button is drawn";
    Click(597, 28);
    RunTurns(2);
    EXPECT_EQ(CurrentFrameRoutine, TicTacToeGameFrame);
}

// The menu first, then the games in the order of the menu's buttons; each game, and
// only a game, has the home button.
TEST_F(TouchTest, EveryGameOfTheScreensTableAndNoOtherScreenHasTheHomeButton) {
    const char* const names[] = {"menu",   "slice",     "music",     "memory",
                                 "bloc",   "taquin",    "tictactoe", "silhouette"};
    ASSERT_EQ(ScreenCount, 8);
    for (int i = 0; i < ScreenCount; ++i) {
        const ScreenEntry& screen = Screens[i];
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(screen.name, names[i]);
        ReleaseAllScreens();
        screen.init();
        ASSERT_EQ(CurrentFrameRoutine, screen.frame);
        EXPECT_EQ(CurrentScreen(), &screen);
        EXPECT_EQ(IsGameScreenCurrent(), i > 0);
    }
    ReleaseAllScreens();
    CurrentFrameRoutine = nullptr;
    EXPECT_FALSE(IsGameScreenCurrent()) << "no screen runs";
}

}  // namespace
