// MemoryGame: eight pairs of cards on a jigsaw board, turned two at a time until every pair is found.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/memory/memory_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/memory/memory_game_local.h"
#include "games/screen.h"

// Deals sixteen shuffled cards onto a jigsaw board and runs the hunt for pairs, with all progress
// held in this one state object. Each turn MemoryGameFrame advances the phase, then draws the
// pieces and last the cards. The drawing does part of the work: DrawPieces lowers the fade of
// matched cards, and DrawMemoryCards reads the mouse and turns cards, which CheckMemoryPair
// compares in a later turn. LoadMemoryGame must have succeeded before a frame runs, because the
// pictures and sounds are used without null checks.
MemoryGameState MemoryGame = {{}, 0, 0, 0.0f, 0.0f, 0.0f, 0};
MemoryGameSoundSet MemoryGameSounds = {};

namespace {

constexpr int CellCount = 16;
constexpr int FaceSize = 80;

// The jigsaw shape of each cell, rows 0 to 3.
const int16_t CellShape[CellCount] = {
    2, 1, 0, 3,
    1, 0, 3, 2,
    0, 1, 2, 3,
    3, 2, 1, 0,
};

// One of four jigsaw outlines. The next piece starts advance + extraStep to the right, for shape 0
// at 118 - 1 = 117.
struct PieceShape {
    int16_t x1, y1, x2, y2;  // source rectangle in the piece sheet
    int16_t lift;            // drawn that many pixels higher when negative
    int16_t advance;
    int16_t extraStep;
};
const PieceShape PieceShapes[4] = {
    {119, 0, 256, 98, 0, 118, -1},
    {157, 120, 256, 256, -19, 81, -4},
    {0, 158, 136, 256, 0, 117, 0},
    {0, 0, 98, 137, -19, 76, 4},
};

struct PenPosition {
    int16_t x, rowY;
};

KGraphic* MemoryBackground = nullptr;
KGraphic* PuzzlePieces = nullptr;
KGraphic* CardFaces = nullptr;
KGraphic* MemoryLogo = nullptr;
KGraphic* CardBack = nullptr;


// The pen walks the cells in reading order. The pieces' walk differs from the
// cards' by a few pixels so that the jigsaw tabs interlock.
void WalkBoard(bool pieceWalk, PenPosition out[CellCount]) {
    int16_t x = 20;
    int16_t rowY = 40;
    for (int cell = 0; cell < CellCount; ++cell) {
        const PieceShape& shape = PieceShapes[CellShape[cell]];
        out[cell] = {x, rowY};
        x = static_cast<int16_t>(x + shape.advance + shape.extraStep);
        // Cells 3 and 11 hold shape 3, whose lift of -19 gives a row step of 136 - 38 = 98. Cell 7
        // holds shape 2, which is 256 - 158 = 98 high, so the rows start at 40, 138, 236 and 334.
        // Another shape at a row's end would shift the rows below.
        if (cell == 3 || cell == 11) {
            x = 37;
            rowY = static_cast<int16_t>(rowY + 2 * shape.lift + 136);
        } else if (cell == 7) {
            rowY = static_cast<int16_t>(rowY + shape.y2 - shape.y1);
            x = pieceWalk ? 16 : 20;
        }
        // The shift reaches the cell after the named one and the rest of its row: cell 3 lies at
        // 333 for the pieces and at 331 for the cards.
        if (pieceWalk) {
            if (cell == 2 || cell == 5 || cell == 8) x = static_cast<int16_t>(x + 2);
            if (cell == 9) x = static_cast<int16_t>(x + 4);
        }
    }
}

// Only the cards are reset; a caller that ends a round has to set the phase itself.
void NewMemoryRound() {
    for (int k = 0; k < CellCount; ++k) {
        // Cards k and k + 8 get the same picture, and the swaps below only move values about, so
        // the pairs survive the shuffle.
        MemoryGame.cards[k] = {k % 8, CardFaceDown, 1.0f};
    }
    GameRandom::srand(GetMilliseconds());
    for (int pass = 0; pass < 10; ++pass) {
        for (int i = 0; i < CellCount; ++i) {
            for (int t = 0; t < 16; ++t) {
                const int r = GameRandom::rand() % CellCount;
                std::swap(MemoryGame.cards[i].value, MemoryGame.cards[r].value);
            }
        }
    }
}

void CheckMemoryPair() {
    int first = -1;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (MemoryGame.cards[cell].state != CardFaceUp) continue;
        if (first < 0) {
            first = cell;
            continue;
        }
        // Two different cards stay face up until the next turned card sends them back.
        if (MemoryGame.cards[cell].value == MemoryGame.cards[first].value) {
            MemoryGame.cards[cell].state = CardMatched;
            MemoryGame.cards[first].state = CardMatched;
            MemoryGame.phase = 1;
            (GameRandom::rand() % 2 == 0 ? MemoryGameSounds.pair1 : MemoryGameSounds.pair2)->Play();
        }
        // TurnCard leaves at most two cards face up, so the search can end at the second one,
        // matching or not.
        break;
    }
    // The round ends when the last pair has faded out, not when it is found: a pair matched just
    // above still has fade 1 and is not counted.
    int faded = 0;
    for (const MemoryCard& card : MemoryGame.cards) {
        if (card.state == CardMatched && card.fade <= 0) ++faded;
    }
    if (faded == CellCount) MemoryGame.phase = 2;
}

// Expects a face-down cell. Two open cards go back first, so the new card starts the next attempt
// alone; matched cards have another state and stay as they are.
void TurnCard(int16_t cell) {
    int faceUp = 0;
    for (const MemoryCard& card : MemoryGame.cards) {
        if (card.state == CardFaceUp) ++faceUp;
    }
    if (faceUp >= 2) {
        for (MemoryCard& card : MemoryGame.cards) {
            if (card.state == CardFaceUp) card.state = CardFaceDown;
        }
    }
    MemoryGame.cards[cell].state = CardFaceUp;
}

// Besides drawing, this is where fade falls, so the end of a round depends on exactly one call per
// frame.
void DrawPieces() {
    PenPosition pen[CellCount];
    WalkBoard(true, pen);
    for (int cell = 0; cell < CellCount; ++cell) {
        const PieceShape& s = PieceShapes[CellShape[cell]];
        MemoryCard& card = MemoryGame.cards[cell];
        const int16_t y = static_cast<int16_t>(pen[cell].rowY + s.lift);
        if (card.state != CardMatched) {
            PuzzlePieces->DrawPartBlended(s.x1, s.y1, s.x2, s.y2, pen[cell].x, y);
            continue;
        }
        // At 0.02 a frame a piece is gone after about 50 frames, well within the 100 turns of the
        // pause.
        card.fade -= 0.02f;
        if (card.fade > 0) {
            SetDrawColor(1, 1, 1, card.fade);
            PuzzlePieces->DrawPartBlended(s.x1, s.y1, s.x2, s.y2, pen[cell].x, y);
            // Back to opaque white, so that the fade does not carry over to what is drawn next.
            SetDrawColor(1, 1, 1, 1);
        }
    }
}

// Where a card takes the press (edges excluded): its back's box, which for a lifted
// piece lies lower than the back is drawn.
struct CardBox {
    int x, y, width, height;
    int16_t lift;
};
// Centres the back in the piece's rectangle, cut to whole pixels. The mouse test and the switch
// choices both take the box from here, so they agree on where a press counts.
CardBox CardBoxOf(int16_t cell, const PenPosition& pen) {
    const PieceShape& s = PieceShapes[CellShape[cell]];
    const float W = CardBack->GetWidth();
    const float H = CardBack->GetHeight();
    return {static_cast<int>(pen.x + (s.x2 - s.x1 - W) / 2),
            static_cast<int>(pen.rowY + (s.y2 - s.y1 - H) / 2), static_cast<int>(W),
            static_cast<int>(H), s.lift};
}

// A card takes only the turn in which the button goes down, and at most one card
// takes a given press.
void DrawMemoryCards() {
    // The pulse swings between 0.9 and 1.1. Restarting at 6.28, close to a full circle, keeps the
    // swing free of a visible jump.
    MemoryGame.cardPulsePhase += 0.1f;
    if (MemoryGame.cardPulsePhase > 6.28f) MemoryGame.cardPulsePhase = 0;
    const float pulse = static_cast<float>(std::sin(MemoryGame.cardPulsePhase) * 0.1 + 1.0);

    const bool down = IsMouseButtonDown();
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const float W = CardBack->GetWidth();
    const float H = CardBack->GetHeight();

    PenPosition pen[CellCount];
    WalkBoard(false, pen);
    for (int16_t cell = 0; cell < CellCount; ++cell) {
        const PieceShape& s = PieceShapes[CellShape[cell]];
        MemoryCard& card = MemoryGame.cards[cell];
        const int w = s.x2 - s.x1;
        const int h = s.y2 - s.y1;
        const int fx = pen[cell].x + (w - FaceSize) / 2;
        const int fy = pen[cell].rowY + (h - FaceSize) / 2;
        const CardBox box = CardBoxOf(cell, pen[cell]);
        const int qx = box.x;
        const int qy = box.y;
        const bool overBackX = qx < mx && mx < qx + W;

        if (card.state != CardMatched && overBackX && qy < my && my < qy + H && down &&
            !MemoryGame.clickLatch) {
            // Set at once, so that no later card in this loop takes the same press. An open card
            // takes it too, without effect.
            MemoryGame.clickLatch = true;
            if (card.state == CardFaceDown) {
                (GameRandom::rand() % 2 == 0 ? MemoryGameSounds.click1 : MemoryGameSounds.click2)->Play();
                // This card is drawn open in the same frame. Cards sent back that come earlier in
                // the loop have already been drawn and show their backs from the next frame on.
                TurnCard(cell);
            }
        }

        if (card.state != CardFaceDown) {
            // Faces lie three to a row in the sheet: value 7 is column 1, row 2, so its source
            // starts at 80, 160.
            const float sx = static_cast<float>(card.value % 3 * FaceSize);
            const float sy = static_cast<float>(card.value / 3 * FaceSize);
            const int16_t dx = static_cast<int16_t>(fx);
            const int16_t dy = static_cast<int16_t>(fy + s.lift);
            // The hover box is not lifted with the face.
            const bool overFace = fx < mx && mx < fx + FaceSize && fy < my && my < fy + FaceSize;
            // The exact comparison works because fade is set to 1.0 and first changes after a
            // match; DrawPieces has then already lowered it in this frame.
            if (card.fade == 1.0f) {
                if (overFace) {
                    CardFaces->DrawPartTransformed(sx, sy, sx + FaceSize, sy + FaceSize, dx, dy, 0,
                                                   pulse, 1.0f);
                } else {
                    CardFaces->DrawPartBlended(sx, sy, sx + FaceSize, sy + FaceSize, dx, dy);
                }
            } else if (card.fade > 0) {
                // A found card grows as it vanishes: at fade 0.5 it has 1.25 times its size and
                // half its opacity.
                CardFaces->DrawPartTransformed(sx, sy, sx + FaceSize, sy + FaceSize, dx, dy, 0,
                                               (1 - card.fade) / 2 + 1, card.fade);
            }
        } else {
            const int16_t dx = static_cast<int16_t>(qx + 2);
            const int16_t dy = static_cast<int16_t>(qy + s.lift);
            if (overBackX && qy < my && my < qy + H - 2) {
                CardBack->DrawPartTransformed(0, 0, W, H, dx, dy, 0, pulse, 1.0f);
            } else {
                CardBack->DrawPartBlended(0, 0, W, H, dx, dy);
            }
        }
    }
    // Presses that hit no card are remembered too, so dragging a held button onto a card turns
    // nothing.
    MemoryGame.clickLatch = down;
}

// Creates the screen's objects and starts its music; false when an essential picture
// failed to load.
bool LoadMemoryGame() {
    MemoryBackground = new KGraphic;
    PuzzlePieces = new KGraphic;
    CardFaces = new KGraphic;
    MemoryLogo = new KGraphic;
    // Tiling has to be set before the picture is loaded.
    MemoryBackground->SetRepeat(true);
    // Only the background and the pieces can stop the screen from opening; the results for the
    // faces, the logo and the card back are not used.
    CardFaces->LoadPicture(ResolveDataPath("data\\gfx\\memory\\cartes.tga"));
    MemoryLogo->LoadPicture(ResolveDataPath("data\\gfx\\memory\\logo.tga"));
    if (!MemoryBackground->LoadPicture(ResolveDataPath("data\\gfx\\memory\\back.tga"))) return false;
    if (!PuzzlePieces->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\puzzles.tga"))) return false;
    CardBack = new KGraphic;
    CardBack->LoadPicture(ResolveDataPath("data\\gfx\\mistery.tga"));

    MemoryGameSounds.click1 = NewScreenEffect("data\\audio\\click1.ogg", 200);
    MemoryGameSounds.click2 = NewScreenEffect("data\\audio\\click2.ogg", 200);
    MemoryGameSounds.pair1 = NewScreenEffect("data\\audio\\bon.ogg", 200);
    MemoryGameSounds.pair2 = NewScreenEffect("data\\audio\\bonslide.ogg", 200);
    for (SoundSample* sound : {MemoryGameSounds.click1, MemoryGameSounds.click2,
                               MemoryGameSounds.pair1, MemoryGameSounds.pair2}) {
        sound->SetVolume(70);
    }

    StartScreenMusic("data\\audio\\ingame03.ogg", 60);
    return true;
}

}  // namespace

void InitMemoryGame() {
    if (!LoadOrReturnToMenu(LoadMemoryGame, ReleaseMemoryGame)) return;
    NewMemoryRound();
    CurrentFrameRoutine = MemoryGameFrame;
}

void MemoryGameFrame() {
    MemoryGame.backgroundAngle += 0.12f;
    if (MemoryGame.backgroundAngle >= 360) MemoryGame.backgroundAngle = 0;
    // F4: a new deal, and nothing drawn in this turn; the phase goes on as it was.
    if (AnswerEscapeAndF4(ReleaseMemoryGame, NewMemoryRound)) return;

    switch (MemoryGame.phase) {
        case 0:
            CheckMemoryPair();
            break;
        case 1:
            // No pair is judged for 100 turns, while DrawMemoryCards goes on taking presses.
            MemoryGame.pauseTurns += 1;
            if (MemoryGame.pauseTurns == 100) {
                MemoryGame.pauseTurns = 0;
                MemoryGame.phase = 0;
            }
            break;
        case 2:
            // Progress is 0 only on the first turn of the celebration, so the sound plays once.
            // Steps of 0.005 make it last about 200 turns.
            if (MemoryGame.winProgress == 0) MemoryGameSounds.pair1->Play();
            MemoryGame.winProgress += 0.005f;
            if (MemoryGame.winProgress >= 1.0f) {
                MemoryGame.winProgress = 0;
                // The new deal must be in place when phase 0 resumes: with the old cards, all
                // faded, CheckMemoryPair would start the celebration again.
                NewMemoryRound();
                MemoryGame.phase = 0;
            }
            break;
    }

    MemoryBackground->DrawRotated(-256, -256, 1024, 1024, 2.0f, MemoryGame.backgroundAngle);
    // Halfway, at 0.5, the card back is turned by 180 degrees, 2.5 times its size and half
    // transparent.
    if (MemoryGame.winProgress > 0) {
        CardBack->DrawPartTransformed(0, 0, CardBack->GetWidth(), CardBack->GetHeight(), 200, 200,
                                      MemoryGame.winProgress * 360, MemoryGame.winProgress * 5,
                                      1 - MemoryGame.winProgress);
    }
    DrawPieces();
    MemoryLogo->DrawPartBlended(0, 0, MemoryLogo->GetWidth(), MemoryLogo->GetHeight(), 438, 0);
    DrawMemoryCards();
}

// Also serves a load that stopped halfway, since whatever was not created is still null.
void ReleaseMemoryGame() {
    ReleaseObject(ScreenMusic);
    ReleaseObject(MemoryLogo);
    ReleaseObject(CardFaces);
    ReleaseObject(MemoryBackground);
    ReleaseObject(PuzzlePieces);
    ReleaseObject(CardBack);
    ReleaseObject(MemoryGameSounds.click1);
    ReleaseObject(MemoryGameSounds.click2);
    ReleaseObject(MemoryGameSounds.pair1);
    ReleaseObject(MemoryGameSounds.pair2);
}

// The ring is on the back as drawn; the press is where the drawn back and the box that
// takes the press meet.
int MemoryGameSwitchChoices(int, SwitchChoice* choices, int capacity) {
    PenPosition pen[CellCount];
    WalkBoard(false, pen);
    int count = 0;
    for (int16_t cell = 0; cell < CellCount; ++cell) {
        // Open and matched cards are left out, as a press would not change them.
        if (MemoryGame.cards[cell].state != CardFaceDown) continue;
        const CardBox box = CardBoxOf(cell, pen[cell]);
        const int drawnX = box.x + 2;
        const int drawnY = box.y + box.lift;
        const int pressX = drawnX + box.width / 2 - 1;
        // With box.y 100, height 80 and lift -19 the back is drawn from 81 to 161 and the box runs
        // from 100 to 180. They share 100 to 161, and (100 + 81 + 80) / 2 = 130 is the middle.
        const int pressY = (std::max(box.y, drawnY) + std::min(box.y, drawnY) + box.height) / 2;
        count = AppendSwitchChoice(choices, count, capacity,
                                   ClickChoice(drawnX, drawnY, box.width, box.height, pressX, pressY, cell));
    }
    return count;
}
