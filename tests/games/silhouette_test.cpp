// Tests of SilhouetteGame: every silhouette filled by real drags, drops that fly home, the fade into a new puzzle, drags across F4 and Escape.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"
#include "games/silhouette/silhouette_game.h"
#include "games/silhouette/silhouette_game_local.h"
#include "tests/games/screen_play.h"

namespace {

using play::Turn;
using play::TurnUntil;

// The tests steer the game only through the test host's mouse and keys and then read its live
// state here. These are references, so a Piece or Silhouette bound from S() before a turn shows
// the values after it, which is why the tests bind once and check after later turns.
const SilhouetteGameState& S() { return SilhouetteGame; }
const SilhouetteGameSoundSet& Sounds() { return SilhouetteGameSounds; }

// The mouse holds a dragged piece 75 pixels right of and 90 below its corner.
ScreenPoint Grip(float x, float y) { return {static_cast<int>(x) + 75, static_cast<int>(y) + 90}; }

// Lowest-index piece showing this animal that is neither placed nor still flying home, or -1. With
// two loose pieces of one animal either would fit, so the first one serves.
int LoosePieceOf(float animal) {
    for (int k = 0; k < SilhouetteCount; ++k) {
        const Piece& p = S().pieces[k];
        if (!p.placed && p.returnT == 0.0f && p.animal == animal) return k;
    }
    return -1;
}

// Counts the filled flags themselves, so a test can hold them against the game's own filledCount.
int FilledCount() {
    int n = 0;
    for (const Silhouette& s : S().silhouettes) n += s.filled;
    return n;
}

class SilhouetteGameTest : public ScreenTest {
protected:
    // The base set-up comes first because it opens the test window. The fade-in rises to 0.05 in
    // its first turn; at that step 20 turns cover the way to 1.
    void SetUp() override {
        ScreenTest::SetUp();
        InitSilhouetteGame();
        ASSERT_EQ(CurrentFrameRoutine, SilhouetteGameFrame);
        play::Turns(20);  // the puzzle has faded in
    }
    // Both screens are released because a test may have gone to the main menu with Escape, and the
    // button is let go because some tests end with it held.
    void TearDown() override {
        TestHost::SetMouseButton(false);
        ReleaseSilhouetteGame();
        ReleaseMainMenu();
    }

    // Presses on the piece, moves the mouse there in steps and holds it (button down).
    void PickUpAndMove(int piece, float toX, float toY) {
        // Pressing at the grip point means that the piece does not jump when it is picked up.
        const ScreenPoint from = Grip(S().pieces[piece].x, S().pieces[piece].y);
        const ScreenPoint to = Grip(toX, toY);
        TestHost::SetMouse(from.x, from.y);
        TestHost::SetMouseButton(true);
        Turn();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(S().draggedPiece, piece);
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing makes step 8 land exactly on the goal. For piece 1 taken
            // from x 128 to 300 the mouse goes from 203 to 375: step 1 gives 203 + 172 / 8 = 224,
            // step 8 gives 375.
            TestHost::SetMouse(from.x + (to.x - from.x) * step / 8,
                               from.y + (to.y - from.y) * step / 8);
            Turn();
        }
    }

    // A whole drag: pick up, move, let go in the next frame.
    void Drag(int piece, float toX, float toY) {
        // On return from the drag the turn that handles the release has already run, so a piece
        // sent home is in the first frame of its flight. ExpectFlightHome has to follow without a
        // turn in between.
        PickUpAndMove(piece, toX, toY);
        TestHost::SetMouseButton(false);
        Turn();
        EXPECT_EQ(S().draggedPiece, NoPiece);
        EXPECT_TRUE(Sounds().drop->IsPlaying()) << "every drop sounds";
    }

    // The piece was let go where no matching empty silhouette takes it: it flies from
    // the drop point home in 12 frames, along the straight line.
    void ExpectFlightHome(int piece) {
        // Follows the flight with a t of its own and compares it with the piece frame by frame.
        // The floats are compared exactly, so these expressions must round just as the game's do.
        const Piece& p = S().pieces[piece];
        EXPECT_FALSE(p.placed);
        float t = 1.0f;
        int frames = 0;
        while (t > 0.0f && frames < 100) {
            // The turn that let the piece go was frame 1, so no turn is run before the first
            // check.
            if (frames > 0) Turn();
            ++frames;
            // The position uses t before it is lowered: frame 1 is still at the drop point, and
            // frame 2 is 8.5% of the way home.
            const float x = p.dropX - (p.dropX - p.homeX) * (1 - t);
            const float y = p.dropY - (p.dropY - p.homeY) * (1 - t);
            t -= 0.085f;
            // After 11 frames t is about 0.065, and the twelfth takes it below zero. There the
            // game sets returnT to 0 and the piece to its home, which the checks after the loop
            // cover.
            if (t > 0.0f) {
                EXPECT_EQ(p.x, x) << "frame " << frames << " of the flight";
                EXPECT_EQ(p.y, y) << "frame " << frames << " of the flight";
                EXPECT_EQ(p.returnT, t);
            }
        }
        EXPECT_EQ(frames, 12);
        EXPECT_EQ(p.returnT, 0.0f);
        EXPECT_EQ(p.x, p.homeX);
        EXPECT_EQ(p.y, p.homeY);
    }

    // Silhouettes in index order; the first pair that shows the same animal, or none.
    bool FindTwins(int* first, int* second) {
        // For the animals 3, 1, 4, 1, 3 the answer is 0 and 4, not 1 and 3, since the lower first
        // index wins. Without a pair the outputs are left untouched, so a caller can start them at
        // -1 and test that.
        for (int a = 0; a < SilhouetteCount; ++a) {
            for (int b = a + 1; b < SilhouetteCount; ++b) {
                if (S().silhouettes[a].animal == S().silhouettes[b].animal) {
                    *first = a;
                    *second = b;
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(SilhouetteGameTest, EverySilhouetteFilledByDragsThenTheBoardFadesIntoANewPuzzle) {
    for (int j = 0; j < SilhouetteCount; ++j) {
        SCOPED_TRACE("silhouette " + std::to_string(j));
        const Silhouette& target = S().silhouettes[j];
        const int piece = LoosePieceOf(target.animal);
        ASSERT_GE(piece, 0) << "the pieces hold the silhouettes' animals";
        // An offset of 10 and -7 is within the 20-pixel reach, so the held piece must sit exactly
        // on the silhouette instead of at the mouse.
        PickUpAndMove(piece, target.x + 10, target.y - 7);
        EXPECT_EQ(S().pieces[piece].x, target.x) << "clings while held within reach";
        EXPECT_EQ(S().pieces[piece].y, target.y);
        TestHost::SetMouseButton(false);
        Turn();
        EXPECT_TRUE(target.filled);
        EXPECT_TRUE(S().pieces[piece].placed);
        // Zero here means that no flight home was started.
        EXPECT_EQ(S().pieces[piece].returnT, 0.0f);
        EXPECT_TRUE(Sounds().drop->IsPlaying());
        // The last drop is left out because it finishes the board: the done sound plays and the
        // fade begins.
        if (j < SilhouetteCount - 1) {
            EXPECT_FALSE(Sounds().done->IsPlaying());
            EXPECT_EQ(S().filledCount, j + 1);
            // A placed piece no longer takes the mouse.
            const ScreenPoint on = Grip(target.x, target.y);
            TestHost::SetMouse(on.x, on.y);
            TestHost::SetMouseButton(true);
            Turn();
            EXPECT_EQ(S().draggedPiece, NoPiece) << "pressed on the placed piece";
            TestHost::SetMouseButton(false);
            Turn();
        }
    }
    EXPECT_TRUE(Sounds().done->IsPlaying()) << "in the frame of the fifth drop";
    EXPECT_EQ(S().filledCount, 5);
    EXPECT_EQ(S().fadeAlpha, 1.0f);

    int frames = 0;
    // filledCount returning to zero marks the new deal. The limit of 100 ends the loop if that
    // never comes.
    while (S().filledCount != 0 && frames < 100) {
        Turn();
        ++frames;
    }
    EXPECT_EQ(frames, 41) << "the finished board fades out";
    EXPECT_EQ(S().fadeAlpha, 0.0f);
    EXPECT_EQ(FilledCount(), 0) << "a new puzzle";
    for (int k = 0; k < SilhouetteCount; ++k) {
        const Piece& p = S().pieces[k];
        EXPECT_FALSE(p.placed);
        // The homes stand side by side at 0, 128, 256, 384 and 512.
        EXPECT_EQ(p.x, 128.0f * k);
        EXPECT_EQ(p.y, 350.0f);
    }
    Turn();
    EXPECT_EQ(S().fadeAlpha, 0.05f) << "and fades in";
}

TEST_F(SilhouetteGameTest, DropsAwayFromAMatchingEmptySilhouetteFlyHome) {
    int target = 0;
    const float animal = S().silhouettes[target].animal;
    int wrong = -1;
    for (int k = 0; k < SilhouetteCount && wrong < 0; ++k) {
        // Any piece of another animal will do; the first one found is taken.
        if (S().pieces[k].animal != animal) wrong = k;
    }
    if (wrong < 0) GTEST_SKIP() << "every piece shows the same animal";
    PickUpAndMove(wrong, S().silhouettes[target].x, S().silhouettes[target].y);
    // Let go while the mouse moves on: the flight starts where the mouse let go.
    const ScreenPoint release = Grip(S().silhouettes[target].x + 6, S().silhouettes[target].y + 4);
    // Moving the mouse and letting go fall in the same turn, so the drop point must come from the
    // new position. It is only 6 and 4 pixels off the silhouette, within reach, so the animal
    // alone is what sends the piece home.
    TestHost::SetMouse(release.x, release.y);
    TestHost::SetMouseButton(false);
    Turn();
    EXPECT_TRUE(Sounds().drop->IsPlaying());
    EXPECT_FALSE(S().silhouettes[target].filled) << "another animal's silhouette";
    EXPECT_EQ(S().pieces[wrong].dropX, release.x - 75.0f);
    EXPECT_EQ(S().pieces[wrong].dropY, release.y - 90.0f);
    ExpectFlightHome(wrong);

    // Just outside and just inside the 20-pixel reach, with the right animal.
    struct Offset {
        int dx, dy;
        bool snaps;
    };
    // The reach is measured on each axis by itself and 20 is already outside. (19, -19) snaps
    // although it is about 27 pixels away in a straight line.
    const Offset offsets[] = {
        {20, 0, false}, {0, -20, false}, {-21, 5, false}, {19, -19, true}, {-19, 0, true},
    };
    for (const Offset& o : offsets) {
        SCOPED_TRACE("offset (" + std::to_string(o.dx) + ", " + std::to_string(o.dy) + ")");
        // F4 deals a new puzzle, so silhouette 0 is empty again in each round. Its animal may have
        // changed, hence the piece is looked up after the deal.
        play::KeyForOneTurn(KeyF4);
        const Silhouette& s = S().silhouettes[target];
        const int piece = LoosePieceOf(s.animal);
        Drag(piece, s.x + o.dx, s.y + o.dy);
        EXPECT_EQ(s.filled, o.snaps);
        if (o.snaps) {
            EXPECT_TRUE(S().pieces[piece].placed);
        } else {
            ExpectFlightHome(piece);
        }
    }
}

TEST_F(SilhouetteGameTest, TwinSilhouettesTakeOnePieceEachAndAFilledOneSendsThePieceHome) {
    int first = -1, second = -1;
    // Twins depend on the deal, so F4 deals again until a pair turns up; first stays -1 if none
    // does.
    for (int deal = 0; deal < 50 && !FindTwins(&first, &second); ++deal) {
        play::KeyForOneTurn(KeyF4);
    }
    ASSERT_GE(first, 0) << "no two silhouettes of the same animal in 50 deals";
    const float animal = S().silhouettes[first].animal;
    const int pieceA = LoosePieceOf(animal);
    // The later twin is filled first. A game that gave the piece to the first silhouette of that
    // animal, wherever it was dropped, would fail here.
    Drag(pieceA, S().silhouettes[second].x, S().silhouettes[second].y);
    EXPECT_TRUE(S().silhouettes[second].filled);
    EXPECT_FALSE(S().silhouettes[first].filled);

    // The first piece is placed now, so the same search gives the other one.
    const int pieceB = LoosePieceOf(animal);
    ASSERT_GE(pieceB, 0);
    Drag(pieceB, S().silhouettes[second].x, S().silhouettes[second].y);
    EXPECT_FALSE(S().silhouettes[first].filled) << "a filled twin does not pass the piece on";
    ExpectFlightHome(pieceB);
    // The flight has ended, so the piece is at rest at home and can be dragged again.
    Drag(pieceB, S().silhouettes[first].x, S().silhouettes[first].y);
    EXPECT_TRUE(S().silhouettes[first].filled);
}

TEST_F(SilhouetteGameTest, PressingOnEmptySpaceThenMovingOntoAPiecePicksItUp) {
    // This point lies above the row of resting pieces, which starts at y 350. The button then
    // stays down to the end of the test.
    TestHost::SetMouse(600, 300);
    TestHost::SetMouseButton(true);
    play::Turns(3);
    EXPECT_EQ(S().draggedPiece, NoPiece);
    const ScreenPoint onto = Grip(S().pieces[2].x, S().pieces[2].y);
    TestHost::SetMouse(onto.x, onto.y);
    Turn();
    EXPECT_EQ(S().draggedPiece, 2);
}

TEST_F(SilhouetteGameTest, APiecePickedUpFollowsTheMouseAtOnceWhenAnotherLoosePieceRemains) {
    // Four silhouettes filled, with the one of the piece that stays loose left empty.
    const float last = S().pieces[4].animal;
    // Finds the silhouette to leave empty, so that piece 4 still has a place and the other four
    // silhouettes match pieces 0 to 3.
    int kept = -1;
    for (int j = 0; j < SilhouetteCount && kept < 0; ++j) {
        if (S().silhouettes[j].animal == last) kept = j;
    }
    ASSERT_GE(kept, 0);

    struct Case {
        int loose;
        bool followsAtOnce;
    };
    // The case with five loose pieces has to come first, since the drags of the other case are not
    // undone.
    for (const Case c : {Case{5, true}, Case{1, false}}) {
        SCOPED_TRACE(std::to_string(c.loose) + " loose pieces");
        if (c.loose == 1) {
            for (int j = 0; j < SilhouetteCount; ++j) {
                if (j == kept) continue;
                int piece = -1;
                // Stops before piece 4, which must stay loose.
                for (int k = 0; k < 4 && piece < 0; ++k) {
                    const Piece& p = S().pieces[k];
                    if (!p.placed && p.animal == S().silhouettes[j].animal) piece = k;
                }
                ASSERT_GE(piece, 0);
                Drag(piece, S().silhouettes[j].x, S().silhouettes[j].y);
                ASSERT_TRUE(S().silhouettes[j].filled);
            }
        }
        const Piece& p = S().pieces[4];
        // Takes the piece 10 pixels inside its corner, not at the grip point, so that following
        // the mouse shows as a jump: from home at x 512 the mouse is at 522 and the piece goes to
        // 447.
        const int mx = static_cast<int>(p.homeX) + 10, my = static_cast<int>(p.homeY) + 10;
        TestHost::SetMouse(mx, my);
        TestHost::SetMouseButton(true);
        Turn();
        ASSERT_EQ(S().draggedPiece, 4);
        if (c.followsAtOnce) {
            EXPECT_EQ(p.x, mx - 75.0f);
            EXPECT_EQ(p.y, my - 90.0f);
        } else {
            EXPECT_EQ(p.x, p.homeX) << "the one run of the frame only picked it up";
        }
        Turn();
        EXPECT_EQ(p.x, mx - 75.0f);
        TestHost::SetMouseButton(false);
        Turn();
        // Waits until the piece is at rest, as the next case picks it up at its home. A flight
        // takes 12 frames, so 20 turns are enough.
        ASSERT_TRUE(TurnUntil([&] { return p.returnT == 0.0f; }, 20));
    }
}

TEST_F(SilhouetteGameTest, F4InTheMiddleOfADragKeepsThePieceInHand) {
    PickUpAndMove(1, 300, 250);
    // The deal resets the positions but not draggedPiece. In this turn piece 1 shows its home, 128
    // * 1, and in the next the unmoved mouse at 375 puts it back at 375 - 75 = 300.
    TestHost::SetKey(KeyF4, true);
    Turn();
    TestHost::SetKey(KeyF4, false);
    EXPECT_EQ(S().draggedPiece, 1);
    EXPECT_EQ(S().pieces[1].x, 128.0f) << "dealt anew, the piece is at home";
    Turn();
    EXPECT_EQ(S().pieces[1].x, 300.0f) << "and back at the mouse";
    EXPECT_EQ(S().pieces[1].y, 250.0f);
}

// The press that held the piece stays with the screen that saw it: the next visit
// finds the piece in hand, but no press holding it, and lets it go.
TEST_F(SilhouetteGameTest, EscapeInTheMiddleOfADragLetsThePieceGoOnTheNextVisit) {
    PickUpAndMove(3, 300, 250);
    play::KeyForOneTurn(KeyEscape);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    // Leaving the screen has let go of its sounds, so the pointer is null until the next
    // InitSilhouetteGame.
    EXPECT_EQ(Sounds().drop, nullptr);
    EXPECT_NE(ScreenMusic, nullptr) << "the menu's music now";
    ReleaseMainMenu();
    ReleaseSilhouetteGame();

    InitSilhouetteGame();
    ASSERT_EQ(CurrentFrameRoutine, SilhouetteGameFrame);
    // draggedPiece outlives both the release and the new start of the screen.
    EXPECT_EQ(S().draggedPiece, 3);
    TestHost::SetMouse(400, 330);
    Turn();
    EXPECT_EQ(S().draggedPiece, NoPiece) << "the button still held is the old screen's press";
    EXPECT_TRUE(Sounds().drop->IsPlaying());
    ExpectFlightHome(3);
}

TEST_F(SilhouetteGameTest, DrawsSilhouettesDarkUntilFilledAndThenTheAnimal) {
    KGraphic animals, masks;
    animals.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animals.tga"));
    masks.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animalsmask.tga"));
    // Compares the captured frame with the picture drawn by the test itself. The pictures hold the
    // animals side by side, 128 pixels each, so animal 2 is the part from 256 to 384. The grid is
    // cut at 480, the bottom of the window.
    auto shows = [&](KGraphic& picture, float px, float py, float animal, const char* what) {
        const int x = static_cast<int>(px), y = static_cast<int>(py);
        ExpectFrameShows(OpaqueReference(
                             [&] {
                                 picture.DrawPartBlended(128 * animal, 0, 128 * animal + 128, 130,
                                                         static_cast<int16_t>(x),
                                                         static_cast<int16_t>(y));
                             },
                             GridIn(x, y, x + 128, std::min(y + 130, 480), 6)),
                         what);
    };
    const Silhouette& first = S().silhouettes[0];
    const Piece& resting = S().pieces[3];
    // Only a captured turn keeps a frame for FramePixel; the plain turns used elsewhere do not.
    play::CapturedTurn();
    shows(masks, first.x, first.y, first.animal, "empty silhouette 0");
    shows(animals, resting.x, resting.y, resting.animal, "piece 3 resting at home");

    const int piece = LoosePieceOf(first.animal);
    Drag(piece, first.x, first.y);
    // Moves the mouse off the silhouette before the frame is captured, so that it is not over the
    // points being compared.
    TestHost::SetMouse(637, 3);
    play::CapturedTurn();
    shows(animals, first.x, first.y, first.animal, "filled silhouette 0");
}

}  // namespace
