// Tests of TicTacToeGame: matches won, lost and drawn against a computer whose random cells the test foresees, the end phase, what is drawn.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"
#include "games/tictactoe/tictactoe_game.h"
#include "games/tictactoe/tictactoe_game_local.h"
#include "tests/games/screen_play.h"

namespace {

using play::Turn;
using play::TurnUntil;

// Read-only view of the game's global state: the tests change it only through input, turns and the
// release calls.
const TicTacToeGameState& S() { return TicTacToeGame; }
const TicTacToeGameSoundSet& Sounds() { return TicTacToeGameSounds; }

// The program's generator, run alongside the game's to know the computer's cells.
struct Generator {
    // Unsigned, so the multiplication below wraps modulo 2^32 instead of overflowing. It has to
    // start at the value given to GameRandom::srand for the predicted cells to match.
    uint32_t state;
    int Next() {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 30 of the state, so the result lies in 0 to 32767 and the later % 9 never
        // sees a negative number.
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

using Cells = std::array<int, TicTacToeCellCount>;

// Cell 3c + r is in column c and row r.
bool HasLine(const Cells& cells, int owner) {
    // With cells numbered down the columns, the first three triples are columns, the next three
    // rows, the last two diagonals.
    static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                    {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto& l : lines) {
        if (cells[l[0]] == owner && cells[l[1]] == owner && cells[l[2]] == owner) return true;
    }
    return false;
}

// Says nothing about a winner: a full board may also hold a line, so callers test HasLine first.
bool IsFull(const Cells& cells) {
    for (int c : cells) {
        if (c == OwnerNone) return false;
    }
    return true;
}

enum class Outcome { PlayerWins, ComputerWins, Draw };

// A seed and the moves it leads to, in order. Both lists are equally long when the computer wins;
// when the player wins or the board fills up, the player has one move more, because the player
// moves first and also makes the last mark.
struct Plan {
    uint32_t seed = 0;
    std::vector<int> player;
    std::vector<int> computer;
};

// The player's cells that lead to the outcome, with the computer drawing rand() % 9
// until it finds an empty cell.
bool Search(const Cells& cells, Generator generator, Outcome wanted, Plan& plan) {
    // Depth-first search in ascending cell order. On success the function returns at once and
    // leaves the moves of the whole match in plan; on failure each level takes back what it
    // pushed.
    for (int cell = 0; cell < TicTacToeCellCount; ++cell) {
        if (cells[cell] != OwnerNone) continue;
        Cells next = cells;
        next[cell] = OwnerPlayer;
        plan.player.push_back(cell);
        // The line is tested before the full board counts as a draw, so a ninth mark that
        // completes a line is a win.
        if (HasLine(next, OwnerPlayer) || IsFull(next)) {
            const Outcome outcome = HasLine(next, OwnerPlayer) ? Outcome::PlayerWins : Outcome::Draw;
            if (outcome == wanted) return true;
        } else {
            // Each candidate cell draws from its own copy of the generator, so a failed branch
            // needs no rewinding. Rejected draws still advance the copy, just as they advance the
            // real generator.
            Generator g = generator;
            int r = g.Next() % 9;
            while (next[r] != OwnerNone) r = g.Next() % 9;
            // The search for an empty cell ends because the full board was ruled out above.
            next[r] = OwnerComputer;
            plan.computer.push_back(r);
            // No draw is possible here: the computer makes the even-numbered marks, and the ninth
            // is the player's.
            if (HasLine(next, OwnerComputer)) {
                if (wanted == Outcome::ComputerWins) return true;
            } else if (Search(next, g, wanted, plan)) {
                return true;
            }
            // Reached when the match ended otherwise than wanted or no continuation worked. The
            // two lists are popped together so that they keep describing the same match.
            plan.computer.pop_back();
        }
        plan.player.pop_back();
    }
    return false;
}

// Takes the lowest seed that works, so the plan is the same in every run. If none does, the test
// is marked as failed and gets an empty plan.
Plan FindPlan(Outcome wanted) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
        Plan plan;
        plan.seed = seed;
        if (Search(Cells{}, Generator{seed}, wanted, plan)) return plan;
    }
    ADD_FAILURE() << "no seed gives the outcome";
    return {};
}

// Screen point to click for a cell: cell 5 is column 1, row 2, which gives (410, 340).
ScreenPoint CellCentre(int cell) { return {310 + 100 * (cell / 3), 140 + 100 * (cell % 3)}; }

bool AnyMarkAnimating() {
    // Positive while a mark grows, negative while it shrinks, zero at rest; both movements count.
    for (const TicTacToeCell& c : S().board) {
        if (c.zoomStep != 0.0f) return true;
    }
    return false;
}

int CountOwned(int16_t owner) {
    int n = 0;
    for (const TicTacToeCell& c : S().board) n += c.owner == owner;
    return n;
}

// The turn alone is not enough: a click is not taken until the click sound of the previous mark
// has ended.
bool PlayerMayMove() { return S().playerTurn && !Sounds().click->IsPlaying(); }

// Pulls sound without running turns until the sound has ended; answers how many
// turns' worth that took.
int PlayOut(SoundSample* sound) {
    // The cap keeps a sound that never ends from hanging the test; the expectation below then
    // reports it.
    int turns = 0;
    for (; turns < 2000 && sound->IsPlaying(); ++turns) PullTurnOfAudio();
    EXPECT_FALSE(sound->IsPlaying());
    return turns;
}

class TicTacToeGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        InitTicTacToeGame();
        ASSERT_EQ(CurrentFrameRoutine, TicTacToeGameFrame);
    }
    // Releases the menu as well, because a test may have left the game for it. The game's release
    // may be a repeated one here, after Escape.
    void TearDown() override {
        ReleaseTicTacToeGame();
        ReleaseMainMenu();
    }

    // Plays the plan up to the frame that finds the match over; the computer moves
    // where the generator says, 50 frames after the player's mark stopped growing.
    void PlayMatch(const Plan& plan) {
        // Seeding comes right before the first move. The plan holds only while the computer's
        // draws are the only ones taken from this generator during the match.
        GameRandom::srand(plan.seed);
        for (size_t move = 0; move < plan.player.size(); ++move) {
            SCOPED_TRACE("player's move " + std::to_string(move + 1));
            ASSERT_TRUE(TurnUntil(PlayerMayMove, 2000));
            const int cell = plan.player[move];
            play::ClickAt(CellCentre(cell).x, CellCentre(cell).y);
            ASSERT_EQ(S().board[cell].owner, OwnerPlayer);
            ASSERT_FALSE(S().playerTurn);
            // The player's last mark ended the match, so no answer follows. In a plan the computer
            // wins this is never reached, and the loop ends after its last mark.
            if (move == plan.computer.size()) break;

            // First turn after which the player's mark no longer grows, -1 until then. If that is
            // turn 30, the computer's mark is expected in turn 80.
            int grown = -1;
            for (int turn = 1; turn < 500 && !S().playerTurn; ++turn) {
                const int computerMarks = CountOwned(OwnerComputer);
                // Sampled before the turn, since the rule concerns what the computer does in a
                // frame that begins with a mark still moving.
                const bool animating = AnyMarkAnimating();
                Turn();
                if (grown < 0 && S().board[cell].zoomStep == 0.0f) grown = turn;
                if (animating) {
                    ASSERT_EQ(CountOwned(OwnerComputer), computerMarks)
                        << "the computer moved while a mark was growing";
                }
                if (S().playerTurn) {
                    EXPECT_EQ(turn - grown, 50) << "frames from the grown mark to the answer";
                }
            }
            // The loop above also stops at its turn limit, so the answer has to be confirmed.
            ASSERT_TRUE(S().playerTurn);
            ASSERT_EQ(S().board[plan.computer[move]].owner, OwnerComputer);
            ASSERT_TRUE(Sounds().click->IsPlaying());
        }
        // The last mark alone does not end the match; the next frame finds the line or the full
        // board and starts the end timer.
        ASSERT_FALSE(S().matchOver);
        Turn();
        ASSERT_TRUE(S().matchOver);
        ASSERT_EQ(S().endTimer, 250);
    }
};

TEST_F(TicTacToeGameTest, MatchesEndWonLostOrDrawnWithTheirSoundShrinkAndEndPhase) {
    struct Case {
        const char* what;
        Outcome outcome;
        int16_t loser;
        float shrinkStep;
        int shrinkFrames;
    };
    // Halving the step roughly doubles the shrink: 41 steps of 0.02 make 0.82, 81 steps of 0.01
    // make 0.81. A draw has no loser, so its step and frame count go unused.
    const Case cases[] = {
        {"won", Outcome::PlayerWins, OwnerComputer, -0.02f, 41},
        {"lost", Outcome::ComputerWins, OwnerPlayer, -0.01f, 81},
        {"drawn", Outcome::Draw, OwnerNone, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const Plan plan = FindPlan(c.outcome);
        SCOPED_TRACE(std::string(c.what) + " with seed " + std::to_string(plan.seed));
        // A new match opens with this same sound. Unless it has ended first, the check for the
        // result sound of a won match could pass on the old playback.
        PlayOut(Sounds().playerWins);
        PlayMatch(plan);
        // A failed ASSERT inside PlayMatch only returns from PlayMatch, so the test has to stop
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        SoundSample* result = c.outcome == Outcome::PlayerWins  ? Sounds().playerWins
                              : c.outcome == Outcome::ComputerWins ? Sounds().computerWins
                                                                   : Sounds().taken;
        EXPECT_TRUE(result->IsPlaying()) << "the result sound";
        if (c.outcome == Outcome::Draw) {
            EXPECT_EQ(plan.player.size(), 5u) << "the board is full after the fifth mark";
            for (const TicTacToeCell& cell : S().board) {
                // Not compared with zero, because the last mark placed may still be growing.
                EXPECT_GE(cell.zoomStep, 0.0f) << "nobody's marks shrink";
            }
        }
        for (const TicTacToeCell& cell : S().board) {
            if (c.loser != OwnerNone && cell.owner == c.loser) {
                EXPECT_EQ(cell.zoomStep, c.shrinkStep);
            }
        }

        // The end phase: input and the computer off, the loser gone after its frames,
        // everything faded in the last 80, then a new match.
        std::vector<int> loserGone;
        for (int frame = 1; frame <= 250; ++frame) {
            // A click in the middle of the end phase, on an empty cell where there is one. On a
            // drawn board the search stops at cell 8, which is taken.
            if (frame == 20) {
                int empty = 0;
                while (empty < 8 && S().board[empty].owner != OwnerNone) ++empty;
                TestHost::SetMouse(CellCentre(empty).x, CellCentre(empty).y);
                TestHost::SetMouseButton(true);
            }
            Turn();
            TestHost::SetMouseButton(false);
            // Frame 250 is left out: it starts the new match, which clears the board these checks
            // look at.
            if (frame < 250) {
                ASSERT_EQ(S().endTimer, 250 - frame);
                ASSERT_EQ(CountOwned(OwnerPlayer), static_cast<int>(plan.player.size()))
                    << "frame " << frame << " takes no click";
            }
            // Only the first frame without a visible mark of the loser is recorded, so the list
            // holds one entry at most.
            if (c.loser != OwnerNone && loserGone.empty()) {
                bool gone = true;
                for (const TicTacToeCell& cell : S().board) {
                    if (cell.owner == c.loser && cell.zoom > 0.0f) gone = false;
                }
                if (gone) loserGone.push_back(frame);
            }
            if (frame == 169 || frame == 170 || frame == 236) {
                for (const TicTacToeCell& cell : S().board) {
                    if (cell.owner == OwnerNone || cell.owner == c.loser) continue;
                    // The timer reaches 80 in frame 170, which takes the first step of 0.015.
                    // Frame 236 takes the 67th: 66 steps leave 0.01, and one more would pass zero,
                    // so alpha has to stop there.
                    const float expected = frame == 169 ? 1.0f : frame == 170 ? 0.985f : 0.0f;
                    EXPECT_FLOAT_EQ(cell.alpha, expected) << "frame " << frame << " of the end";
                }
            }
        }
        if (c.loser != OwnerNone) {
            ASSERT_EQ(loserGone.size(), 1u);
            EXPECT_EQ(loserGone[0], c.shrinkFrames) << "frames of the loser's shrink";
        }
        EXPECT_FALSE(S().matchOver);
        EXPECT_EQ(S().endTimer, 0);
        EXPECT_EQ(CountOwned(OwnerPlayer) + CountOwned(OwnerComputer), 0) << "a new match";
        EXPECT_TRUE(S().playerTurn);
        EXPECT_TRUE(Sounds().playerWins->IsPlaying()) << "every match starts with it";
    }
}

TEST_F(TicTacToeGameTest, AClickWaitsForTheClickSoundOfTheLastMark) {
    GameRandom::srand(7);
    ASSERT_TRUE(TurnUntil(PlayerMayMove, 100));
    play::ClickAt(CellCentre(4).x, CellCentre(4).y);
    ASSERT_TRUE(TurnUntil([] { return S().playerTurn; }, 500));
    // Only two marks are on the board, so an empty cell is found.
    int empty = 0;
    while (S().board[empty].owner != OwnerNone) ++empty;
    TestHost::SetMouse(CellCentre(empty).x, CellCentre(empty).y);
    // The button goes down while the computer's click is still sounding and stays down, so the
    // waiting press is what later takes the cell.
    TestHost::SetMouseButton(true);
    ASSERT_TRUE(Sounds().click->IsPlaying()) << "the computer's click";
    int waited = 0;
    while (Sounds().click->IsPlaying() && waited < 1000) {
        Turn();
        ++waited;
        // The sound may end within the turn just run, so the cell must be empty only if it is
        // still playing.
        if (Sounds().click->IsPlaying()) {
            ASSERT_EQ(S().board[empty].owner, OwnerNone);
        }
    }
    EXPECT_GT(waited, 0);
    Turn();
    TestHost::SetMouseButton(false);
    EXPECT_EQ(S().board[empty].owner, OwnerPlayer) << "taken as soon as the click had ended";
}

TEST_F(TicTacToeGameTest, AHeldClickOnATakenCellRepeatsTheTakenSoundOnlyOnTheChildsTurn) {
    GameRandom::srand(7);
    ASSERT_TRUE(TurnUntil(PlayerMayMove, 100));
    play::ClickAt(CellCentre(4).x, CellCentre(4).y);
    ASSERT_FALSE(S().playerTurn);
    // Silences any earlier playback, so that the check after the held button hears only what that
    // press caused.
    PlayOut(Sounds().taken);
    TestHost::SetMouseButton(true);
    // Five turns fall well within the computer's wait of 50 frames, so its turn cannot end
    // meanwhile.
    play::Turns(5);
    EXPECT_FALSE(Sounds().taken->IsPlaying()) << "during the computer's turn clicks do nothing";
    TestHost::SetMouseButton(false);

    ASSERT_TRUE(TurnUntil(PlayerMayMove, 500));
    TestHost::SetMouseButton(true);
    Turn();
    EXPECT_TRUE(Sounds().taken->IsPlaying());
    // Measured in turns of audio after the turn that started the sound; it is the limit for the
    // rounds below.
    const int length = PlayOut(Sounds().taken);
    ASSERT_GT(length, 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Turn();
        EXPECT_TRUE(Sounds().taken->IsPlaying()) << "played again once it had ended";
        // Held on, the sound is not restarted while it plays: it ends in its own time.
        const bool ended = TurnUntil([] { return !Sounds().taken->IsPlaying(); }, length);
        // A sound restarted in each frame would still be playing after this many turns.
        EXPECT_TRUE(ended);
        EXPECT_EQ(CountOwned(OwnerPlayer), 1);
    }
    TestHost::SetMouseButton(false);
}

TEST_F(TicTacToeGameTest, HoldingF4RestartsTheMatchInEveryFrame) {
    GameRandom::srand(7);
    ASSERT_TRUE(TurnUntil(PlayerMayMove, 100));
    play::ClickAt(CellCentre(0).x, CellCentre(0).y);
    ASSERT_EQ(CountOwned(OwnerPlayer), 1);
    TestHost::SetKey(KeyF4, true);
    for (int frame = 0; frame < 4; ++frame) {
        // The sound is run out without a game frame, so hearing it after the next turn proves that
        // this very frame restarted the match.
        PlayOut(Sounds().playerWins);
        Turn();
        EXPECT_EQ(CountOwned(OwnerPlayer), 0) << "frame " << frame;
        EXPECT_TRUE(S().playerTurn);
        EXPECT_TRUE(Sounds().playerWins->IsPlaying()) << "frame " << frame << " plays it again";
    }
    TestHost::SetKey(KeyF4, false);
}

TEST_F(TicTacToeGameTest, F4DuringTheEndPhaseClearsTheBoardButTheEndPhaseRunsOut) {
    PlayMatch(FindPlan(Outcome::PlayerWins));
    ASSERT_FALSE(HasFatalFailure());
    play::Turns(10);
    ASSERT_EQ(S().endTimer, 240);
    // The timer stands still for this one turn.
    play::KeyForOneTurn(KeyF4);
    EXPECT_EQ(CountOwned(OwnerPlayer) + CountOwned(OwnerComputer), 0);
    EXPECT_EQ(S().endTimer, 240) << "the F4 frame stops before the end phase";
    play::ClickAt(CellCentre(4).x, CellCentre(4).y);
    EXPECT_EQ(CountOwned(OwnerPlayer), 0) << "still no input";
    // The click above used one turn, taking the timer from 240 to 239; 238 more leave 1.
    play::Turns(238);
    EXPECT_EQ(S().endTimer, 1);
    EXPECT_TRUE(S().matchOver);
    // The restart by F4 played this sound too. It is ended first so that the last frame's own
    // playback can be told apart.
    PlayOut(Sounds().playerWins);
    Turn();
    EXPECT_FALSE(S().matchOver);
    EXPECT_TRUE(Sounds().playerWins->IsPlaying()) << "another new match";
}

TEST_F(TicTacToeGameTest, EscapeReleasesEverything) {
    play::KeyForOneTurn(KeyEscape);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_EQ(Sounds().click, nullptr);
    EXPECT_EQ(Sounds().music, nullptr);
    // Releasing again after Escape has to be harmless, and TearDown does it once more.
    ReleaseTicTacToeGame();
}

TEST_F(TicTacToeGameTest, MusicPlaysEvenWhenTheStartDialogSwitchedItOff) {
    ASSERT_EQ(MusicEnabled, 0);
    // The sound that opens the match would otherwise be heard in place of the music.
    PlayOut(Sounds().playerWins);
    Turn();
    EXPECT_TRUE(play::HearsSomething(44100 * 3)) << "no effect plays, so this is the music";
}

TEST_F(TicTacToeGameTest, DrawsTheGridAndTheMarksWhereTheyBelong) {
    // White lines at 0.9 on the border and 0.7 inside, over the background, before
    // any mark covers them.
    play::CapturedTurn();
    struct Line {
        ScreenPoint at;
        int atLeast;
    };
    // White at 0.9 over black gives 0.9 * 255 = 229, at 0.7 it gives 178. A brighter background
    // can only raise that, so these are lower limits.
    const Line lines[] = {{{260, 120}, 229}, {{560, 330}, 229}, {{420, 90}, 229},
                          {{360, 120}, 178}, {{460, 380}, 178}, {{250, 190}, 178},
                          {{570, 290}, 178}, {{300, 390}, 229}};
    for (const Line& l : lines) {
        const Pixel p = FramePixel(l.at.x, l.at.y);
        EXPECT_TRUE(p.r >= l.atLeast && p.g >= l.atLeast && p.b >= l.atLeast)
            << "grid line at (" << l.at.x << ", " << l.at.y << ") shows rgb(" << int(p.r) << ", "
            << int(p.g) << ", " << int(p.b) << ")";
    }

    GameRandom::srand(7);
    ASSERT_TRUE(TurnUntil(PlayerMayMove, 100));
    play::ClickAt(CellCentre(4).x, CellCentre(4).y);
    // Waits for the growth to end too, so that both marks are compared at their full size.
    ASSERT_TRUE(TurnUntil([] { return S().playerTurn && !AnyMarkAnimating(); }, 500));
    ParkMouse();
    play::CapturedTurn();
    KGraphic marks;
    marks.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animals.tga"));
    for (int cell = 0; cell < TicTacToeCellCount; ++cell) {
        const TicTacToeCell& mark = S().board[cell];
        if (mark.owner == OwnerNone) continue;
        // Top left of the 128 pixel picture, which is larger than the 100 pixel cell spacing: cell
        // 4 gives (344, 174). Only its middle, 24 to 104 pixels in, is compared.
        const int x = 244 + 100 * (cell / 3), y = 74 + 100 * (cell % 3);
        const float source = mark.owner == OwnerPlayer ? 0.0f : 128.0f;
        const auto reference = OpaqueReference(
            [&] {
                // The angle follows the mark's current phase, so no turn may run between the
                // captured frame and this drawing, or the two would be rotated differently.
                marks.DrawPartTransformed(source, 0, source + 128, 128, static_cast<int16_t>(x),
                                          static_cast<int16_t>(y), 20.0f * cosf(mark.phase),
                                          mark.zoom, 1.0f);
            },
            GridIn(x + 24, y + 24, x + 104, y + 104, 6));
        ExpectFrameShows(reference, mark.owner == OwnerPlayer ? "player's mark" : "computer's mark");
    }
}

}  // namespace
