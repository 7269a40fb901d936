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

namespace {

struct SilhouettePlace {
    float x, y;
};

const SilhouettePlace silhouettePlaces[SilhouetteCount] = {
    {200, 20}, {340, 20}, {120, 170}, {260, 170}, {400, 170},
};

// The mouse holds a dragged piece this far right of and below its top-left corner.
constexpr int16_t GripX = 75;
constexpr int16_t GripY = 90;
constexpr float SnapDistance = 20.0f;

SilhouetteGameState state = {{}, {}, 0, NoPiece, 0.0f, 0.0f};

KGraphic* backgroundPicture = nullptr;
KGraphic* animalsPicture = nullptr;
KGraphic* silhouettesPicture = nullptr;
SoundSample* dropSound = nullptr;
SoundSample* doneSound = nullptr;

// Animal a is the picture's rectangle (128a, 0)-(128a + 128, 130).
void DrawAnimal(KGraphic* picture, float animal, float x, float y, float alpha) {
    picture->DrawPartTransformed(128 * animal, 0, 128 * animal + 128, 130,
                                 static_cast<int16_t>(static_cast<int>(x)),
                                 static_cast<int16_t>(static_cast<int>(y)), 0.0f, 1.0f, alpha);
}

void NewSilhouettePuzzle() {
    for (int i = 0; i < SilhouetteCount; ++i) {
        Silhouette& silhouette = state.silhouettes[i];
        silhouette.animal = static_cast<float>(GameRandom::rand() % 5);
        silhouette.filled = false;
        silhouette.x = silhouettePlaces[i].x;
        silhouette.y = silhouettePlaces[i].y;
        Piece& piece = state.pieces[i];
        piece.returnT = 0.0f;
        piece.animal = silhouette.animal;
        piece.x = piece.homeX = 128.0f * i;
        piece.y = piece.homeY = 350.0f;
        piece.placed = false;
    }
    for (int i = 0; i < SilhouetteCount; ++i) {
        const int r = GameRandom::rand() % 5;
        std::swap(state.pieces[i].animal, state.pieces[r].animal);
    }
    state.filledCount = 0;
}

// The first empty silhouette of the piece's animal within 20 pixels takes the piece
// onto its own position.
int32_t FindSnapTarget(int16_t k) {
    Piece& piece = state.pieces[k];
    const int px = static_cast<int>(piece.x);
    const int py = static_cast<int>(piece.y);
    for (int32_t j = 0; j < SilhouetteCount; ++j) {
        const Silhouette& silhouette = state.silhouettes[j];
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
        if (state.draggedPiece != NoPiece) {
            const int16_t k = static_cast<int16_t>(state.draggedPiece);
            Piece& piece = state.pieces[k];
            piece.returnT = 1.0f;
            piece.dropX = mx - GripX;
            piece.dropY = my - GripY;
            dropSound->Play();
            const int32_t target = FindSnapTarget(k);
            if (target != NoPiece) {
                state.silhouettes[target].filled = true;
                piece.placed = true;
                piece.returnT = 0.0f;
            }
        }
        state.draggedPiece = NoPiece;
        return;
    }
    if (state.draggedPiece != NoPiece) {
        Piece& piece = state.pieces[state.draggedPiece];
        piece.x = mx - GripX;
        piece.y = my - GripY;
        FindSnapTarget(static_cast<int16_t>(state.draggedPiece));
        return;
    }
    for (int32_t k = 0; k < SilhouetteCount; ++k) {
        const Piece& piece = state.pieces[k];
        if (!piece.placed && piece.x <= mx && mx <= piece.x + 128 && piece.y <= my &&
            my <= piece.y + 128) {
            state.draggedPiece = k;
            return;
        }
    }
}

// The board is full: the animals stand in colour and fade out, then a new puzzle
// fades in from nothing.
void FinishedBoardStep() {
    for (const Silhouette& silhouette : state.silhouettes) {
        DrawAnimal(animalsPicture, silhouette.animal, silhouette.x, silhouette.y,
                   state.fadeAlpha);
    }
    state.fadeAlpha -= 0.025f;
    if (state.fadeAlpha <= 0.0f) {
        state.fadeAlpha = 0.0f;
        state.filledCount = 0;
        NewSilhouettePuzzle();
    }
}

void DrawPieces() {
    for (Piece& piece : state.pieces) {
        if (piece.returnT > 0.0f && !piece.placed) {
            piece.x = piece.dropX - (piece.dropX - piece.homeX) * (1 - piece.returnT);
            piece.y = piece.dropY - (piece.dropY - piece.homeY) * (1 - piece.returnT);
            animalsPicture->DrawPartBlended(128 * piece.animal, 0, 128 * piece.animal + 128,
                                            130, static_cast<int16_t>(static_cast<int>(piece.x)),
                                            static_cast<int16_t>(static_cast<int>(piece.y)));
            piece.returnT -= 0.085f;
            if (piece.returnT <= 0.0f) {
                piece.returnT = 0.0f;
                piece.x = piece.homeX;
                piece.y = piece.homeY;
            }
        } else if (!piece.placed) {
            DrawAnimal(animalsPicture, piece.animal, piece.x, piece.y, state.fadeAlpha);
        }
    }
}

void PlayStep() {
    state.fadeAlpha += 0.05f;
    if (state.fadeAlpha >= 1.0f) state.fadeAlpha = 1.0f;
    // Once per loose piece: a piece picked up in one run already follows the mouse in
    // the next.
    for (const Piece& piece : state.pieces) {
        if (!piece.placed) UpdateDrag();
    }
    state.filledCount = 0;
    for (const Silhouette& silhouette : state.silhouettes) {
        if (silhouette.filled) state.filledCount += 1;
        DrawAnimal(silhouette.filled ? animalsPicture : silhouettesPicture, silhouette.animal,
                   silhouette.x, silhouette.y, state.fadeAlpha);
    }
    if (state.filledCount >= SilhouetteCount) {
        doneSound->Play();
        state.fadeAlpha = 1.0f;
    }
    DrawPieces();
}

}  // namespace

bool InitSilhouetteGame() {
    backgroundPicture = new KGraphic();
    animalsPicture = new KGraphic();
    silhouettesPicture = new KGraphic();
    backgroundPicture->SetRepeat(true);
    animalsPicture->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animals.tga"));
    silhouettesPicture->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animalsmask.tga"));
    if (!backgroundPicture->LoadPicture(ResolveDataPath("data\\gfx\\memory\\back.tga"))) {
        return false;
    }
    dropSound = NewScreenEffect("data\\audio\\click2.ogg", 200);
    doneSound = NewScreenEffect("data\\audio\\bon.ogg", 200);
    GameRandom::srand(GetMilliseconds());

    StartScreenMusic("data\\audio\\ingame03.ogg", 60);
    NewSilhouettePuzzle();
    CurrentFrameRoutine = SilhouetteGameFrame;
    return true;
}

void SilhouetteGameFrame() {
    state.backgroundAngle += 0.12f;
    if (state.backgroundAngle >= 360.0f) state.backgroundAngle = 0.0f;
    if (IsKeyDown(KeyEscape)) {
        ReleaseSilhouetteGame();
        ReturnToMenu();
        return;
    }
    if (IsKeyDown(KeyF4)) {
        NewSilhouettePuzzle();
        return;
    }
    backgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, state.backgroundAngle);
    if (state.filledCount >= SilhouetteCount) {
        FinishedBoardStep();
    } else {
        PlayStep();
    }
}

void ReleaseSilhouetteGame() {
    ReleaseObject(doneSound);
    ReleaseObject(dropSound);
    ReleaseObject(ScreenMusic);
    ReleaseObject(animalsPicture);
    ReleaseObject(silhouettesPicture);
    ReleaseObject(backgroundPicture);
}

const SilhouetteGameState& ReadSilhouetteGameState() { return state; }

SilhouetteGameSounds ReadSilhouetteGameSounds() { return {dropSound, doneSound}; }
