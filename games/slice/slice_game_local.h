// SliceGame's state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

constexpr int16_t NoSliceButton = -1;

// The one game state; it lives for the whole run and InitSliceGame does not reset
// it, so the level and the wins carry over between visits.
struct SliceGameState {
    int16_t level;
    int16_t winsAtLevel;
    int16_t targetAnimal;
    int16_t previousTarget;  // the pick before ShuffleSlices may correct the target
    float sliceCount;
    int32_t selectedSlice;
    int32_t sliceOffset[50];
    int32_t sliceVelocity[50];
    float sliceDrop[50];
    int16_t cells[5][50];  // cells[position][slice] = animal shown there
    bool winning;
    int16_t lastButton;  // the button seen pressed in the previous frame, or NoSliceButton
    bool selectLatch;
    float boardZoom;
    double wobblePhase;
    double wobbleAngle;
    float backgroundAngle;
    double arrowPhase;
    float buttonPulse;
    float targetZoom;
    float fadeAlpha;
};

// Created by InitSliceGame, deleted and set to null by ReleaseSliceGame.
struct SliceGameSoundSet {
    SoundSample* slide;
    SoundSample* solved;
    SoundSample* beep;
};

extern SliceGameState SliceGame;
extern SliceGameSoundSet SliceGameSounds;
