// SilhouetteGame: animals dragged onto their silhouettes, then a new puzzle fades in.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/silhouette/silhouette_game.h"

#include <cmath>
#include <utility>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/screen.h"
#include "games/silhouette/silhouette_game_local.h"

SilhouetteGameState SilhouetteGame = {{}, {}, 0, NoPiece, 0.0f, 0.0f};
SilhouetteGameSoundSet SilhouetteGameSounds = {};

namespace {

// Runs a matching puzzle in which five loose animals are dragged onto five silhouettes of the same
// animals. InitSilhouetteGame loads pictures and sounds, deals a puzzle and installs
// SilhouetteGameFrame. A frame without Escape or F4 goes either to PlayStep, which handles the
// mouse and counts and draws the board, or, once filledCount has reached five, to
// FinishedBoardStep, which fades the board out and deals the next one. The drag, the fade and that
// count live in state and carry over from frame to frame.
struct SilhouettePlace {
    float x, y;
};

const SilhouettePlace SilhouettePlaces[SilhouetteCount] = {
    {200, 20}, {340, 20}, {120, 170}, {260, 170}, {400, 170},
};

// The mouse holds a dragged piece this far right of and below its top-left corner.
constexpr int16_t GripX = 75;
constexpr int16_t GripY = 90;
// Tested on each axis separately and strictly: a piece at (185, 39) snaps to the silhouette at
// (200, 20), being 15 and 19 away, while a distance of exactly 20 does not.
constexpr float SnapDistance = 20.0f;

KGraphic* BackgroundPicture = nullptr;
KGraphic* AnimalsPicture = nullptr;
KGraphic* SilhouettesPicture = nullptr;

// Animal a is the picture's rectangle (128a, 0)-(128a + 128, 130).
void DrawAnimal(KGraphic* picture, float animal, float x, float y, float alpha) {
    picture->DrawPartTransformed(128 * animal, 0, 128 * animal + 128, 130,
                                 static_cast<int16_t>(static_cast<int>(x)),
                                 static_cast<int16_t>(static_cast<int>(y)), 0.0f, 1.0f, alpha);
}

void NewSilhouettePuzzle() {
    for (int i = 0; i < SilhouetteCount; ++i) {
        Silhouette& silhouette = SilhouetteGame.silhouettes[i];
        silhouette.animal = static_cast<float>(GameRandom::rand() % 5);
        silhouette.filled = false;
        silhouette.x = SilhouettePlaces[i].x;
        silhouette.y = SilhouettePlaces[i].y;
        Piece& piece = SilhouetteGame.pieces[i];
        piece.returnT = 0.0f;
        piece.animal = silhouette.animal;
        piece.x = piece.homeX = 128.0f * i;
        piece.y = piece.homeY = 350.0f;
        piece.placed = false;
    }
    for (int i = 0; i < SilhouetteCount; ++i) {
        const int r = GameRandom::rand() % 5;
        std::swap(SilhouetteGame.pieces[i].animal, SilhouetteGame.pieces[r].animal);
    }
    SilhouetteGame.filledCount = 0;
}

// The first empty silhouette of the piece's animal within 20 pixels takes the piece
// onto its own position.
int32_t FindSnapTarget(int16_t k) {
    Piece& piece = SilhouetteGame.pieces[k];
    const int px = static_cast<int>(piece.x);
    const int py = static_cast<int>(piece.y);
    for (int32_t j = 0; j < SilhouetteCount; ++j) {
        const Silhouette& silhouette = SilhouetteGame.silhouettes[j];
        if (silhouette.filled) continue;
        if (std::fabs(silhouette.x - px) < SnapDistance &&
            std::fabs(silhouette.y - py) < SnapDistance && silhouette.animal == piece.animal) {
            piece.x = silhouette.x;
            piece.y = silhouette.y;
            return j;
        }
    }
    return NoPiece;
}

void UpdateDrag() {
    const bool button = IsMouseButtonDown();
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    if (!button) {
        if (SilhouetteGame.draggedPiece != NoPiece) {
            const int16_t k = static_cast<int16_t>(SilhouetteGame.draggedPiece);
            Piece& piece = SilhouetteGame.pieces[k];
            piece.returnT = 1.0f;
            piece.dropX = mx - GripX;
            piece.dropY = my - GripY;
            SilhouetteGameSounds.drop->Play();
            const int32_t target = FindSnapTarget(k);
            if (target != NoPiece) {
                SilhouetteGame.silhouettes[target].filled = true;
                piece.placed = true;
                piece.returnT = 0.0f;
            }
        }
        SilhouetteGame.draggedPiece = NoPiece;
        return;
    }
    if (SilhouetteGame.draggedPiece != NoPiece) {
        Piece& piece = SilhouetteGame.pieces[SilhouetteGame.draggedPiece];
        piece.x = mx - GripX;
        piece.y = my - GripY;
        FindSnapTarget(static_cast<int16_t>(SilhouetteGame.draggedPiece));
        return;
    }
    for (int32_t k = 0; k < SilhouetteCount; ++k) {
        const Piece& piece = SilhouetteGame.pieces[k];
        if (!piece.placed && piece.x <= mx && mx <= piece.x + 128 && piece.y <= my &&
            my <= piece.y + 128) {
            SilhouetteGame.draggedPiece = k;
            return;
        }
    }
}

// The board is full: the animals stand in colour and fade out, then a new puzzle
// fades in from nothing.
void FinishedBoardStep() {
    for (const Silhouette& silhouette : SilhouetteGame.silhouettes) {
        DrawAnimal(AnimalsPicture, silhouette.animal, silhouette.x, silhouette.y,
                   SilhouetteGame.fadeAlpha);
    }
    SilhouetteGame.fadeAlpha -= 0.025f;
    if (SilhouetteGame.fadeAlpha <= 0.0f) {
        SilhouetteGame.fadeAlpha = 0.0f;
        SilhouetteGame.filledCount = 0;
        NewSilhouettePuzzle();
    }
}

void DrawPieces() {
    for (Piece& piece : SilhouetteGame.pieces) {
        if (piece.returnT > 0.0f && !piece.placed) {
            piece.x = piece.dropX - (piece.dropX - piece.homeX) * (1 - piece.returnT);
            piece.y = piece.dropY - (piece.dropY - piece.homeY) * (1 - piece.returnT);
            AnimalsPicture->DrawPartBlended(128 * piece.animal, 0, 128 * piece.animal + 128,
                                            130, static_cast<int16_t>(static_cast<int>(piece.x)),
                                            static_cast<int16_t>(static_cast<int>(piece.y)));
            piece.returnT -= 0.085f;
            if (piece.returnT <= 0.0f) {
                piece.returnT = 0.0f;
                piece.x = piece.homeX;
                piece.y = piece.homeY;
            }
        } else if (!piece.placed) {
            DrawAnimal(AnimalsPicture, piece.animal, piece.x, piece.y, SilhouetteGame.fadeAlpha);
        }
    }
}

void PlayStep() {
    SilhouetteGame.fadeAlpha += 0.05f;
    if (SilhouetteGame.fadeAlpha >= 1.0f) SilhouetteGame.fadeAlpha = 1.0f;
    // Once per loose piece: a piece picked up in one run already follows the mouse in
    // the next.
    for (const Piece& piece : SilhouetteGame.pieces) {
        if (!piece.placed) UpdateDrag();
    }
    SilhouetteGame.filledCount = 0;
    for (const Silhouette& silhouette : SilhouetteGame.silhouettes) {
        if (silhouette.filled) SilhouetteGame.filledCount += 1;
        DrawAnimal(silhouette.filled ? AnimalsPicture : SilhouettesPicture, silhouette.animal,
                   silhouette.x, silhouette.y, SilhouetteGame.fadeAlpha);
    }
    if (SilhouetteGame.filledCount >= SilhouetteCount) {
        SilhouetteGameSounds.done->Play();
        SilhouetteGame.fadeAlpha = 1.0f;
    }
    DrawPieces();
}

// Creates the screen's pictures and sounds; false when an essential picture failed
// to load.
bool LoadSilhouetteGame() {
    BackgroundPicture = new KGraphic();
    AnimalsPicture = new KGraphic();
    SilhouettesPicture = new KGraphic();
    BackgroundPicture->SetRepeat(true);
    AnimalsPicture->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animals.tga"));
    SilhouettesPicture->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animalsmask.tga"));
    if (!BackgroundPicture->LoadPicture(ResolveDataPath("data\\gfx\\memory\\back.tga"))) return false;
    SilhouetteGameSounds.drop = NewScreenEffect("data\\audio\\click2.ogg", 200);
    SilhouetteGameSounds.done = NewScreenEffect("data\\audio\\bon.ogg", 200);
    return true;
}

}  // namespace

void InitSilhouetteGame() {
    if (!LoadOrReturnToMenu(LoadSilhouetteGame, ReleaseSilhouetteGame)) return;
    GameRandom::srand(GetMilliseconds());
    StartScreenMusic("data\\audio\\ingame03.ogg", 60);
    NewSilhouettePuzzle();
    CurrentFrameRoutine = SilhouetteGameFrame;
}

void SilhouetteGameFrame() {
    SilhouetteGame.backgroundAngle += 0.12f;
    if (SilhouetteGame.backgroundAngle >= 360.0f) SilhouetteGame.backgroundAngle = 0.0f;
    if (AnswerEscapeAndF4(ReleaseSilhouetteGame, NewSilhouettePuzzle)) return;
    BackgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, SilhouetteGame.backgroundAngle);
    if (SilhouetteGame.filledCount >= SilhouetteCount) {
        FinishedBoardStep();
    } else {
        PlayStep();
    }
}

void ReleaseSilhouetteGame() {
    ReleaseObject(SilhouetteGameSounds.done);
    ReleaseObject(SilhouetteGameSounds.drop);
    ReleaseObject(ScreenMusic);
    ReleaseObject(AnimalsPicture);
    ReleaseObject(SilhouettesPicture);
    ReleaseObject(BackgroundPicture);
}

// Stage 0 offers the loose animals at their places in the bottom row, where a piece
// flying back after a wrong drop lands (a press held there picks it up as it arrives);
// choosing one presses on it and keeps the button down. Stage 1 offers the empty
// shadows; choosing one lets go where the piece, held by its grip, lies exactly on the
// shadow, so the game's own snap decides: the right animal stays, a wrong one flies back.
int SilhouetteGameSwitchChoices(int stage, SwitchChoice* choices, int capacity) {
    if (SilhouetteGame.filledCount >= SilhouetteCount) return 0;
    constexpr int16_t PieceWidth = 128;
    constexpr int16_t PieceHeight = 130;
    int count = 0;
    for (int i = 0; i < SilhouetteCount && count < capacity; ++i) {
        const Piece& piece = SilhouetteGame.pieces[i];
        const Silhouette& silhouette = SilhouetteGame.silhouettes[i];
        if (stage == 0 ? piece.placed : silhouette.filled) continue;
        const float x = stage == 0 ? piece.homeX : silhouette.x;
        const float y = stage == 0 ? piece.homeY : silhouette.y;
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        SwitchChoice choice = ClickChoice(left, top, PieceWidth, PieceHeight, left + GripX, top + GripY, i);
        choice.press = stage == 0 ? SwitchPress::Lift : SwitchPress::Drop;
        choice.nextStage = stage == 0 ? 1 : 0;
        count = AppendSwitchChoice(choices, count, capacity, choice);
    }
    return count;
}
