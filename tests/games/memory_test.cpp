// Tests of MemoryGame: a board cleared pair by pair with real clicks, the pause, the celebration and the new deal, face-up pairs, F4, the first visit's press, a face drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "app/app.h"
#include "engine/paths/paths.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_game_local.h"
#include "games/menu/main_menu.h"
#include "tests/games/player_fixture.h"

namespace {

// The card walk over the board: each cell's pen position and jigsaw shape.
struct CardCell {
    // shape is an index into ShapeSizes. The four cells of a row share one rowY even where their
    // shapes differ in height; lift makes up for that.
    int x, rowY, shape;
};
const CardCell CardCells[16] = {
    {20, 40, 2},   {137, 40, 1},  {214, 40, 0},  {331, 40, 3},
    {37, 138, 1},  {114, 138, 0}, {231, 138, 3}, {311, 138, 2},
    {20, 236, 0},  {137, 236, 1}, {214, 236, 2}, {331, 236, 3},
    {37, 334, 3},  {117, 334, 2}, {234, 334, 1}, {311, 334, 0},
};
struct ShapeSize {
    // lift moves the drawn face but not the click box: TurnedCardShowsItsFace adds it, BackCentre
    // leaves it out.
    int w, h, lift;
};
// The tall shapes are raised by half of what they exceed 98 by: (136 - 98) / 2 = 19. The 80-pixel
// faces of a row then line up: shape 0 gives rowY + (98 - 80) / 2 = rowY + 9, and shape 1 gives
// rowY + (136 - 80) / 2 - 19 = rowY + 9.
const ShapeSize ShapeSizes[4] = {{137, 98, 0}, {99, 136, -19}, {136, 98, 0}, {98, 137, -19}};

class MemoryGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        back.LoadPicture(ResolveDataPath("data\\gfx\\mistery.tga"));
        ASSERT_GT(back.GetWidth(), 0) << "the generated card back is missing";
        TestHost::SetClock(5000);
        InitMemoryGame();
        ASSERT_EQ(CurrentFrameRoutine, MemoryGameFrame);
    }
    void TearDown() override { ReleaseAllScreens(); }

    const MemoryGameState& S() const { return MemoryGame; }

    // The middle of the box in which a click hits the card.
    ScreenPoint BackCentre(int cell) const {
        const CardCell& c = CardCells[cell];
        const ShapeSize& s = ShapeSizes[c.shape];
        // The box is the back picture centred in the card's shape, not the whole jigsaw outline.
        const int qx = static_cast<int>(c.x + (s.w - back.GetWidth()) / 2);
        const int qy = static_cast<int>(c.rowY + (s.h - back.GetHeight()) / 2);
        return {qx + static_cast<int>(back.GetWidth()) / 2, qy + static_cast<int>(back.GetHeight()) / 2};
    }

    void ClickCard(int cell) {
        const ScreenPoint p = BackCentre(cell);
        Click(p.x, p.y);
        ParkMouse();
    }

    // Cells come in ascending order. A dealt board gives two for each value from 0 to 7, and
    // matched cards are still listed, as their state is not looked at.
    std::vector<int> CellsOf(int value) const {
        std::vector<int> cells;
        for (int i = 0; i < 16; ++i) {
            if (S().cards[i].value == value) cells.push_back(i);
        }
        return cells;
    }

    // Answers the number of turns until the phase was left, 0 if it was not the current one, or
    // limit if it never ended. Callers expecting an exact count pass a larger limit, so that a
    // timeout cannot look like success.
    int RunWhilePhase(int phase, int limit) {
        int turns = 0;
        while (S().phase == phase && turns < limit) {
            RunTurns(1);
            ++turns;
        }
        return turns;
    }

    void ExpectFreshDeal() {
        int count[8] = {};
        for (const MemoryCard& card : S().cards) {
            EXPECT_EQ(card.state, CardFaceDown);
            EXPECT_EQ(card.fade, 1.0f);
            // These two must stop the function, because the value is used as an index into count
            // just below.
            ASSERT_GE(card.value, 0);
            ASSERT_LT(card.value, 8);
            ++count[card.value];
        }
        for (int v = 0; v < 8; ++v) EXPECT_EQ(count[v], 2) << "value " << v;
    }

    // Clears every pair, each followed by its pause; the celebration follows.
    void ClearBoard() {
        for (int value = 0; value < 8; ++value) {
            const std::vector<int> cells = CellsOf(value);
            ASSERT_EQ(cells.size(), 2u);
            ClickCard(cells[0]);
            ClickCard(cells[1]);
            ASSERT_EQ(S().cards[cells[0]].state, CardMatched) << "value " << value;
            ASSERT_EQ(S().cards[cells[1]].state, CardMatched) << "value " << value;
            // Waiting out the pause matters: cards turned during it are not judged until it is
            // over, so the next pair would not be matched right after its second click.
            ASSERT_EQ(RunWhilePhase(1, 200), 100);
        }
    }

    KGraphic back;
};

TEST_F(MemoryGameTest, BoardClearedPairByPairIsCelebratedAndDealtAgain) {
    SCOPED_TRACE("clock seed 5000");
    ExpectFreshDeal();
    for (int value = 0; value < 8; ++value) {
        SCOPED_TRACE("value " + std::to_string(value));
        const std::vector<int> cells = CellsOf(value);
        ClickCard(cells[0]);
        EXPECT_EQ(S().cards[cells[0]].state, CardFaceUp);
        // The second card is pressed and released by hand to see the state in between: it is face
        // up after the press turn, and the pair is matched only in the turn of the release.
        const ScreenPoint p = BackCentre(cells[1]);
        TestHost::SetMouse(p.x, p.y);
        TestHost::SetMouseButton(true);
        RunTurns(1);
        EXPECT_EQ(S().cards[cells[1]].state, CardFaceUp);
        // Drops the sound made so far, so that only the release turn is heard below.
        DrainAudio();
        TestHost::SetMouseButton(false);
        ParkMouse();
        RunTurns(1);
        EXPECT_EQ(S().cards[cells[0]].state, CardMatched);
        EXPECT_EQ(S().cards[cells[1]].state, CardMatched);
        EXPECT_EQ(S().phase, 1);
        EXPECT_GT(Loudness(4410), 0) << "a pair sound plays";
        EXPECT_EQ(RunWhilePhase(1, 200), 100) << "the pause after a pair";
    }
    for (const MemoryCard& card : S().cards) EXPECT_LE(card.fade, 0.0f);

    RunTurns(1);
    ASSERT_EQ(S().phase, 2) << "all pairs found and faded";
    DrainAudio();
    RunTurns(1);
    EXPECT_GT(Loudness(4410), 0) << "the celebration's sound";
    // The 1 is the turn already run above to hear the sound; 200 more complete the 201.
    EXPECT_EQ(1 + RunWhilePhase(2, 400), 201) << "turns of the celebration";
    EXPECT_EQ(S().phase, 0);
    EXPECT_EQ(S().winProgress, 0.0f);
    ExpectFreshDeal();
}

TEST_F(MemoryGameTest, TwoDifferentCardsStayUpUntilTheNextCardTurns) {
    const int a = CellsOf(0)[0], b = CellsOf(1)[0], c = CellsOf(2)[0];
    ClickCard(a);
    ClickCard(b);
    // No timer turns the two cards back; they wait for the next card.
    RunTurns(30);
    EXPECT_EQ(S().cards[a].state, CardFaceUp);
    EXPECT_EQ(S().cards[b].state, CardFaceUp);
    EXPECT_EQ(S().phase, 0);

    // This click must not count as the third card, or a and b would be turned down here.
    ClickCard(a);
    EXPECT_EQ(S().cards[a].state, CardFaceUp) << "a click on a face-up card is used up";
    EXPECT_EQ(S().cards[b].state, CardFaceUp);

    ClickCard(c);
    EXPECT_EQ(S().cards[a].state, CardFaceDown);
    EXPECT_EQ(S().cards[b].state, CardFaceDown);
    EXPECT_EQ(S().cards[c].state, CardFaceUp);
}

TEST_F(MemoryGameTest, CardsTurnDuringThePauseAndArePairedWhenItEnds) {
    const std::vector<int> first = CellsOf(0), second = CellsOf(1);
    ClickCard(first[0]);
    ClickCard(first[1]);
    ASSERT_EQ(S().phase, 1);
    ClickCard(second[0]);
    ClickCard(second[1]);
    EXPECT_EQ(S().cards[second[0]].state, CardFaceUp);
    EXPECT_EQ(S().cards[second[1]].state, CardFaceUp);
    // The turn that ends the pause does not judge the waiting cards. The next turn does, and their
    // match starts a new pause.
    RunWhilePhase(1, 200);
    EXPECT_EQ(S().cards[second[0]].state, CardFaceUp) << "the pause ends before they are judged";
    RunTurns(1);
    EXPECT_EQ(S().cards[second[0]].state, CardMatched);
    EXPECT_EQ(S().cards[second[1]].state, CardMatched);
    EXPECT_EQ(S().phase, 1);
}

TEST_F(MemoryGameTest, F4DealsAtOnceDrawsNothingAndTheCelebrationGoesOn) {
    ClearBoard();
    RunTurns(1);
    ASSERT_EQ(S().phase, 2);
    RunTurns(50);
    const float progress = S().winProgress;
    const float pulse = S().cardPulsePhase;
    const float angle = S().backgroundAngle;
    PressKey(KeyF4);
    EXPECT_EQ(S().cardPulsePhase, pulse) << "no card is drawn in the F4 turn";
    EXPECT_EQ(S().winProgress, progress);
    // Exactly one step of 0.12, so the key press takes a single turn.
    EXPECT_EQ(S().backgroundAngle, angle + 0.12f) << "the background angle still moves";
    EXPECT_EQ(S().phase, 2);
    ExpectFreshDeal();

    const int rest = RunWhilePhase(2, 400);
    // The F4 turn does not advance winProgress and is not counted, so 151 turns remain after the
    // first 50.
    EXPECT_EQ(rest, 201 - 50) << "the celebration finishes its course";
    EXPECT_EQ(S().phase, 0);
    ExpectFreshDeal();
}

TEST_F(MemoryGameTest, EscapeDuringThePauseLeavesItRunningForTheNextVisit) {
    const std::vector<int> pair = CellsOf(3);
    ClickCard(pair[0]);
    ClickCard(pair[1]);
    ASSERT_EQ(S().phase, 1);
    RunTurns(30);
    PressKey(KeyEscape);
    ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    ReleaseMainMenu();
    InitMemoryGame();
    ASSERT_EQ(CurrentFrameRoutine, MemoryGameFrame);
    ExpectFreshDeal();
    EXPECT_EQ(S().phase, 1);
    EXPECT_EQ(RunWhilePhase(1, 200), 70);
}

TEST_F(MemoryGameTest, TheMenuPressTurnsNoCardOnAnyVisitAndTheNextPressDoes) {
    // SetUp has already opened the game directly. It is closed here so that it can be entered by a
    // press in the menu.
    ReleaseAllScreens();
    InitMainMenu();
    // A point inside menu button 2 that is also inside a card's click box.
    int cell = -1;
    ScreenPoint at{};
    for (int i = 0; i < 16 && cell < 0; ++i) {
        const ScreenPoint p = BackCentre(i);
        // With these tables the first match is cell 6, whose centre is near (280, 206).
        if (p.x > 205 && p.x < 420 && p.y > 142 && p.y < 300) {
            cell = i;
            at = p;
        }
    }
    ASSERT_GE(cell, 0);
    TestHost::SetMouse(at.x, at.y);
    TestHost::SetMouseButton(true);
    for (const char* visit : {"first visit", "second visit"}) {
        SCOPED_TRACE(visit);
        RunTurns(1);
        ASSERT_EQ(CurrentFrameRoutine, MemoryGameFrame);
        // The mouse stays on the card, so a game that looked only at whether the button is down
        // would turn it in these turns.
        RunTurns(3);  // the button is still down
        EXPECT_EQ(S().cards[cell].state, CardFaceDown) << "turned by the press that opened the game";
        TestHost::SetMouseButton(false);
        RunTurns(1);
        TestHost::SetMouseButton(true);
        RunTurns(1);
        EXPECT_EQ(S().cards[cell].state, CardFaceUp) << "not turned by a press of the game's own";
        TestHost::SetMouseButton(false);
        RunTurns(1);
        PressKey(KeyEscape);
        // Pressed again only after Escape has brought the menu back, so the next round starts as
        // the first did, with the button going down over the menu button.
        TestHost::SetMouseButton(true);
        ASSERT_EQ(CurrentFrameRoutine, MainMenuFrame);
    }
}

TEST_F(MemoryGameTest, TurnedCardShowsItsFace) {
    const int cell = 5;
    ClickCard(cell);
    RunTurns(1);
    ASSERT_EQ(S().cards[cell].state, CardFaceUp);
    const int value = S().cards[cell].value;
    const CardCell& c = CardCells[cell];
    const ShapeSize& s = ShapeSizes[c.shape];
    const int fx = c.x + (s.w - 80) / 2;
    const int fy = c.rowY + (s.h - 80) / 2 + s.lift;

    KGraphic faces;
    faces.LoadPicture(ResolveDataPath("data\\gfx\\memory\\cartes.tga"));
    const float sx = static_cast<float>(value % 3 * 80), sy = static_cast<float>(value / 3 * 80);
    const auto reference = OpaqueReference(
        [&] {
            faces.DrawPartBlended(sx, sy, sx + 80, sy + 80, static_cast<int16_t>(fx),
                                  static_cast<int16_t>(fy));
        },
        GridIn(fx, fy, fx + 80, fy + 80, 6));
    ExpectFrameShows(reference, "face of the turned card");
}

}  // namespace
