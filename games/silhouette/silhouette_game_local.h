// SilhouetteGame's records, shared between the screen and the tests that watch it play.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

constexpr int SilhouetteCount = 5;
constexpr int32_t NoPiece = -1;

struct Piece {
    bool placed;
    float animal;
    float x, y;
    float homeX, homeY;
    float dropX, dropY;
    float returnT;
};

struct Silhouette {
    bool filled;
    float animal;
    float x, y;
};

// Lives for the whole run; neither entering the screen nor F4 resets fadeAlpha or
// draggedPiece.
struct SilhouetteGameState {
    Piece pieces[SilhouetteCount];
    Silhouette silhouettes[SilhouetteCount];
    int32_t filledCount;
    int32_t draggedPiece;
    float backgroundAngle;
    float fadeAlpha;
};

struct SilhouetteGameSounds {
    SoundSample* drop;
    SoundSample* done;
};

// Read-only views for tests.
const SilhouetteGameState& ReadSilhouetteGameState();
SilhouetteGameSounds ReadSilhouetteGameSounds();
