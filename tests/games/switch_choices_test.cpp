// The switches' choices of the menu and of the games played by clicks: on the screen, a mouse click at the press point does what they say, none that cannot act now.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/sound/sound.h"
#include "engine/window/window.h"
#include "games/memory/memory_game.h"
#include "games/memory/memory_game_local.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/music/music_game_local.h"
#include "games/screens.h"
#include "games/taquin/taquin_game.h"
#include "games/taquin/taquin_game_local.h"
#include "games/tictactoe/tictactoe_game.h"
#include "games/tictactoe/tictactoe_game_local.h"
#include "tests/games/screen_play.h"

namespace {

// The music game's stages the tests look at.
constexpr int8_t MusicPresenting = 1;
constexpr int8_t MusicAnswer = 5;
constexpr int8_t MusicAdvance = 9;

// The screen fills a buffer of the largest size and the vector is then cut to the count it
// reports; a negative count is taken as none. No current screen also gives an empty list, so a
// test that expects no choices should know which screen it is on.
std::vector<SwitchChoice> ChoicesNow(int stage = 0) {
    const ScreenEntry* screen = CurrentScreen();
    if (!screen) return {};
    std::vector<SwitchChoice> choices(MaxSwitchChoices);
    const int count = screen->switchChoices(stage, choices.data(), MaxSwitchChoices);
    choices.resize(count < 0 ? 0 : count);
    return choices;
}

std::string Describe(const SwitchChoice& c) {
    using std::to_string;
    return "choice " + to_string(c.id) + " ring (" + to_string(c.x) + ", " + to_string(c.y) + ", " +
           to_string(c.width) + " x " + to_string(c.height) + ") press (" + to_string(c.pressX) +
           ", " + to_string(c.pressY) + ")";
}

// A click as the switches make it: the button down for three turns, then up for three.
void ClickAsASwitchDoes(const SwitchChoice& c) {
    TestHost::SetMouse(c.pressX, c.pressY);
    TestHost::SetMouseButton(true);
    // With the three turns after the release, six turns pass before a caller looks at the result.
    // A check made after this must therefore read something that still stands by then, such as a
    // recorded answer, not a passing stage.
    play::Turns(3);
    TestHost::SetMouseButton(false);
    play::Turns(3);
}

// Takes the array by reference so that its length N is deduced; a plain pointer would not compile
// here.
template <typename Item, size_t N, typename Test>
int CountWhere(const Item (&items)[N], Test test) {
    return static_cast<int>(std::count_if(std::begin(items), std::end(items), test));
}

// The test holds for the item of index `id` and for no other.
template <typename Item, size_t N, typename Test>
bool OnlyAt(const Item (&items)[N], int id, Test test) {
    // Fails both when the item at id does not pass and when another one does. With id 4, items 4
    // and 7 passing gives false. An id outside the array gives true if no item passes.
    for (int i = 0; i < static_cast<int>(N); ++i) {
        if (test(items[i]) != (i == id)) return false;
    }
    return true;
}

bool OnScreen(int x, int y) { return x >= 0 && x < 640 && y >= 0 && y < 480; }

void ExpectOnScreenWithThePressInsideTheRing(const SwitchChoice& c) {
    // The last pixel of the ring is x + width - 1: a ring at x = 600 may be 40 wide, ending at
    // 639, but not 41. The press point must lie strictly inside, not on the edge.
    EXPECT_TRUE(c.width > 0 && c.height > 0 && OnScreen(c.x, c.y) &&
                OnScreen(c.x + c.width - 1, c.y + c.height - 1))
        << Describe(c) << ": expected the ring inside 640 x 480";
    EXPECT_TRUE(c.pressX > c.x && c.pressX < c.x + c.width && c.pressY > c.y &&
                c.pressY < c.y + c.height)
        << Describe(c) << ": expected the press point inside the ring";
    EXPECT_EQ(c.press, SwitchPress::Click) << Describe(c);
    EXPECT_EQ(c.clicks, 1) << Describe(c);
    // A single click completes each of these choices and leads to no further stage, which is why
    // the tests ask for stage 0 alone.
    EXPECT_EQ(c.nextStage, 0) << Describe(c);
}

// What the menu's buttons open, by the button's place in the menu's sheet; the door
// (button 4) opens nothing.
const char* const MenuButtonGames[8] = {"slice",  "music",     "memory",    "bloc",
                                        nullptr,  "taquin",    "tictactoe", "silhouette"};

// Into a screen whose choices can act from its first turn.
template <void (*Init)()>
void Enter() {
    // Releasing first gives a fresh screen even when the same one was open. As Init is a template
    // argument, each Enter<...> is a plain function without parameters and fits ScreenCase::enter.
    ReleaseAllScreens();
    Init();
    play::Turn();
}

bool MenuButtonOpened(int id) {
    // The door has a null name and must be handled first, since a std::string cannot be compared
    // with a null pointer. It is recognised by its effect: no frame routine is left and a quit is
    // requested.
    if (!MenuButtonGames[id]) return CurrentFrameRoutine == nullptr && IsQuitRequested();
    const ScreenEntry* now = CurrentScreen();
    return now && std::string(now->name) == MenuButtonGames[id];
}

bool MusicVoicesSilent() {
    for (const AnimalSlot& slot : MusicGame.animals) {
        if (slot.sound->IsPlaying()) return false;
    }
    return !MusicGameSounds.click->IsPlaying() && !MusicGameSounds.bad->IsPlaying();
}

void EnterMusic() {
    ReleaseAllScreens();
    InitMusicGame();
    // Waits for both the answer stage and silence, the state in which the animals are offered. The
    // limit of 20000 turns makes a game that gets stuck fail here instead of running on.
    ASSERT_TRUE(play::TurnUntil(
        [] { return MusicGame.stage == MusicAnswer && MusicVoicesSilent(); }, 20000))
        << "the child's turn never came; stage " << int(MusicGame.stage);
}

// The first answer is recorded, right or wrong.
bool MusicAnswered(int id) { return MusicGame.answers[0] == id; }

int FaceDownCards() {
    return CountWhere(MemoryGame.cards,
                      [](const MemoryCard& card) { return card.state == CardFaceDown; });
}

bool OnlyThisCardTurned(int id) {
    return OnlyAt(MemoryGame.cards, id,
                  [](const MemoryCard& card) { return card.state == CardFaceUp; });
}

// Deals once and puts the same puzzle back on each later entry. The number of movable pieces
// depends on where the hole is, so with a new deal the k-th choice could be another piece or not
// exist. The copy is kept in statics, so later tests in the same run get this deal too.
void EnterTaquin() {
    static TaquinGameState dealt;
    static bool wasDealt = false;
    ReleaseAllScreens();
    InitTaquinGame();
    // Must follow InitTaquinGame, which would otherwise replace the restored puzzle with its own
    // deal.
    if (wasDealt) TaquinGame = dealt;
    play::Turn();
    if (!wasDealt) dealt = TaquinGame;
    wasDealt = true;
}

int TaquinBlankSlot() {
    for (int s = 0; s < TaquinSlotCount; ++s) {
        if (TaquinGame.slots[s].piece == TaquinBlank) return s;
    }
    return -1;
}

int PiecesBesideTheBlank() {
    const int blank = TaquinBlankSlot();
    const int column = blank % 3, row = blank / 3;
    // Each term is 1 if there is a neighbour on that side of the 3 by 3 board. A hole in slot 4
    // has 4 neighbours, in slot 1 it has 0 / 3 rows above and so 3 neighbours, and in corner slot
    // 0 it has 2.
    return (column > 0) + (column < 2) + (row > 0) + (row < 2);
}

// The piece clicked moved into the hole: its slot is the hole now.
bool TaquinPieceMoved(int id) { return TaquinBlankSlot() == id; }

int FreeCells() {
    return CountWhere(TicTacToeGame.board,
                      [](const TicTacToeCell& cell) { return cell.owner == OwnerNone; });
}

bool OnlyThisCellIsTheChilds(int id) {
    return OnlyAt(TicTacToeGame.board, id,
                  [](const TicTacToeCell& cell) { return cell.owner == OwnerPlayer; });
}

// Lets one test body serve all screens. The order of use is enter, then offered before anything is
// clicked, then acted with the id of the choice clicked. Plain function pointers are enough
// because the lambdas in the table capture nothing.
struct ScreenCase {
    const char* screen;
    void (*enter)();        // into the screen, up to where its choices can act
    int (*offered)();       // how many choices the screen's state allows now
    bool (*acted)(int id);  // after a click on the choice of this id
};

const ScreenCase ScreenCases[] = {
    {"music", EnterMusic, [] { return MusicAnimalCount; }, MusicAnswered},
    {"memory", Enter<InitMemoryGame>, FaceDownCards, OnlyThisCardTurned},
    {"taquin", EnterTaquin, PiecesBesideTheBlank, TaquinPieceMoved},
    {"tictactoe", Enter<InitTicTacToeGame>, FreeCells, OnlyThisCellIsTheChilds},
    {"menu", Enter<InitMainMenu>, [] { return 8; }, MenuButtonOpened},
};

class SwitchChoicesTest : public ScreenTest {
protected:
    void TearDown() override {
        // The button is let go here as well, so that a test that stops early does not leave it
        // down for the next one.
        TestHost::SetMouseButton(false);
        ReleaseAllScreens();
    }
};

// Each choice in turn, on a screen entered afresh (the puzzle dealt as before): the
// door, which ends the run, is the last of all.
TEST_F(SwitchChoicesTest, EachChoiceLiesOnTheScreenAndAMouseClickAtItsPressPointDoesWhatItSays) {
    for (const ScreenCase& c : ScreenCases) {
        SCOPED_TRACE(c.screen);
        c.enter();
        ASSERT_NE(CurrentScreen(), nullptr);
        ASSERT_STREQ(CurrentScreen()->name, c.screen);
        const std::vector<SwitchChoice> first = ChoicesNow();
        ASSERT_EQ(static_cast<int>(first.size()), c.offered()) << "choices offered";
        for (size_t k = 0; k < first.size(); ++k) {
            // The click of the round before has changed the screen, so it is entered again; the
            // first round uses the entry made above. The choices are then read afresh, as their
            // places belong to the screen now open.
            if (k > 0) c.enter();
            const std::vector<SwitchChoice> choices = ChoicesNow();
            ASSERT_GT(choices.size(), k) << "choices after entering again";
            const SwitchChoice choice = choices[k];
            SCOPED_TRACE(Describe(choice));
            ExpectOnScreenWithThePressInsideTheRing(choice);
            // Comparing each choice with those before it covers every pair by the end of the loop
            // over k.
            for (size_t other = 0; other < k; ++other) {
                EXPECT_NE(choices[other].id, choice.id) << "two choices with one id";
            }
            ClickAsASwitchDoes(choice);
            EXPECT_TRUE(c.acted(choice.id))
                << "expected the click at the press point to act on what the choice names; it did not";
        }
    }
}

TEST_F(SwitchChoicesTest, TheMenuOffersItsButtonsInReadingOrderTheDoorLast) {
    Enter<InitMainMenu>();
    std::vector<int> order;
    for (const SwitchChoice& c : ChoicesNow()) order.push_back(c.id);
    // The ids are places in MenuButtonGames while the order is that of the screen, which is why 7
    // stands between 3 and 5.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 7, 5, 6, 4}))
        << "slice, music; memory, bloc; silhouette, taquin, tictactoe; the door";
}

TEST_F(SwitchChoicesTest, TheMusicAnimalsAreOfferedOnlyWhileTheChildMayAnswer) {
    ReleaseAllScreens();
    InitMusicGame();
    ASSERT_TRUE(play::TurnUntil(
        [] { return MusicGame.stage == MusicPresenting && !MusicVoicesSilent(); }, 2000));
    EXPECT_TRUE(ChoicesNow().empty()) << "while the sequence is presented";
    ASSERT_TRUE(play::TurnUntil(
        [] { return MusicGame.stage == MusicAnswer && MusicVoicesSilent(); }, 20000));
    ASSERT_EQ(ChoicesNow().size(), 5u) << "in the child's turn";
    // Uses the animal number from the sequence as an index into the choices, so this relies on the
    // choices being listed in the order of the animals.
    const SwitchChoice right = ChoicesNow()[MusicGame.sequence[0]];
    TestHost::SetMouse(right.pressX, right.pressY);
    TestHost::SetMouseButton(true);
    // One turn instead of a full switch click: the stage is checked right after the press, before
    // the slide can move on to another stage.
    play::Turn();
    TestHost::SetMouseButton(false);
    ASSERT_EQ(MusicGame.stage, MusicAdvance) << "a right answer slides the track";
    EXPECT_TRUE(ChoicesNow().empty()) << "while the track slides and the voice sounds";
}

TEST_F(SwitchChoicesTest, AMemoryCardTurnedUpOrMatchedIsNotOffered) {
    Enter<InitMemoryGame>();
    const SwitchChoice first = ChoicesNow()[0];
    ClickAsASwitchDoes(first);
    std::vector<SwitchChoice> choices = ChoicesNow();
    // One of the 16 cards is face up, so 15 are left to choose from.
    ASSERT_EQ(choices.size(), 15u);
    for (const SwitchChoice& c : choices) EXPECT_NE(c.id, first.id) << "the turned card is offered";

    int partner = -1;
    for (int cell = 0; cell < 16; ++cell) {
        const bool twin = MemoryGame.cards[cell].value == MemoryGame.cards[first.id].value;
        // The turned card has its own value too and must be passed over, or it could be taken for
        // its own partner.
        if (cell != first.id && twin) partner = cell;
    }
    ASSERT_GE(partner, 0);
    // The list read before this click still serves, since the partner was face down then. At most
    // one choice has its id, so a single click is made.
    for (const SwitchChoice& c : choices) {
        if (c.id == partner) ClickAsASwitchDoes(c);
    }
    ASSERT_EQ(MemoryGame.cards[partner].state, CardMatched) << "the pair was found";
    choices = ChoicesNow();
    EXPECT_EQ(choices.size(), 14u);
    for (const SwitchChoice& c : choices) {
        EXPECT_TRUE(c.id != first.id && c.id != partner) << "a matched card is offered: " << Describe(c);
    }
}

TEST_F(SwitchChoicesTest, NoTaquinPieceIsOfferedWhileOneSlides) {
    EnterTaquin();
    const SwitchChoice piece = ChoicesNow()[0];
    TestHost::SetMouse(piece.pressX, piece.pressY);
    TestHost::SetMouseButton(true);
    play::Turn();
    TestHost::SetMouseButton(false);
    // The hole moves to the slot of the clicked piece in the turn of the press, while the piece is
    // still sliding. The slots alone therefore do not tell that the slide is over, and the choices
    // must stay empty until it is.
    ASSERT_EQ(TaquinBlankSlot(), piece.id);
    EXPECT_TRUE(ChoicesNow().empty()) << "while the piece slides";
    ASSERT_TRUE(play::TurnUntil([] { return !ChoicesNow().empty(); }, 500)) << "the slide never ended";
    EXPECT_EQ(static_cast<int>(ChoicesNow().size()), PiecesBesideTheBlank());
}

TEST_F(SwitchChoicesTest, TicTacToeOffersNoCellInTheComputersTurnNorAtTheEndOfARound) {
    Enter<InitTicTacToeGame>();
    bool sawComputersTurn = false;
    bool sawEnd = false;
    // Plays the first free cell whenever the child may move and otherwise runs one turn at a time,
    // so the computer's turn and the end of the round are seen. The choices and the game state are
    // read with no turn between them.
    for (int turn = 0; turn < 5000 && !sawEnd; ++turn) {
        const std::vector<SwitchChoice> choices = ChoicesNow();
        if (!TicTacToeGame.playerTurn) {
            sawComputersTurn = true;
            EXPECT_TRUE(choices.empty()) << "in the computer's turn";
        }
        if (TicTacToeGame.endTimer > 0) {
            sawEnd = true;
            EXPECT_TRUE(choices.empty()) << "at the end of the round";
        }
        for (const SwitchChoice& c : choices) {
            EXPECT_EQ(TicTacToeGame.board[c.id].owner, OwnerNone)
                << "a taken cell is offered: " << Describe(c);
        }
        if (!choices.empty() && TicTacToeGame.playerTurn) {
            ClickAsASwitchDoes(choices[0]);
        } else {
            play::Turn();
        }
    }
    // Without these two flags the checks inside the loop could pass without ever having been
    // reached.
    EXPECT_TRUE(sawComputersTurn);
    EXPECT_TRUE(sawEnd) << "the round never ended";
}

// The turn after the computer's winning move ends the round before it looks at the
// mouse: a cell offered then would take the click and do nothing.
TEST_F(SwitchChoicesTest, TicTacToeOffersNoCellOnceALineStands) {
    Enter<InitTicTacToeGame>();
    // Cells are numbered down the columns, so 0, 3 and 6 lie side by side and 4 is the middle. The
    // line is set by hand with no turn run after it: playerTurn is still true, so the empty list
    // has to come from the board itself.
    for (int cell : {0, 3, 6}) TicTacToeGame.board[cell].owner = OwnerComputer;  // the top row
    ASSERT_TRUE(TicTacToeGame.playerTurn);
    EXPECT_TRUE(ChoicesNow().empty());
    TestHost::SetMouse(410, 240);  // the free cell in the middle
    TestHost::SetMouseButton(true);
    play::Turn();
    TestHost::SetMouseButton(false);
    EXPECT_EQ(TicTacToeGame.board[4].owner, OwnerNone) << "the round ended first";
    EXPECT_GT(TicTacToeGame.endTimer, 0);
}

}  // namespace
