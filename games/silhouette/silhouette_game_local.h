// SilhouetteGame's state and sounds, the objects the screen plays on.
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

// Created by InitSilhouetteGame, deleted and set to null by ReleaseSilhouetteGame.
struct SilhouetteGameSoundSet {
    SoundSample* drop;
    SoundSample* done;
};

extern SilhouetteGameState SilhouetteGame;
extern SilhouetteGameSoundSet SilhouetteGameSounds;
