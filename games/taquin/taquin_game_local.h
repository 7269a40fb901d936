// TaquinGame's state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

constexpr int TaquinSlotCount = 9;
constexpr int16_t TaquinBlank = 8;

struct TaquinSlot {
    int16_t piece;
    int16_t sourceX, sourceY;
    int16_t drawX, drawY;
    int16_t stepX, stepY;
};

// Lives for the whole run; only a new board resets the slots.
struct TaquinGameState {
    TaquinSlot slots[TaquinSlotCount];
    int32_t shuffleCount;
    bool shuffling;
    float backgroundAngle;
    int32_t winTimer;
    float winAngle;
    float winShrink;
    float winAlpha;
};

// Created by InitTaquinGame, deleted and set to null by ReleaseTaquinGame. The game
// keeps its own music object and plays it whatever the start dialog chose.
struct TaquinGameSoundSet {
    SoundSample* slide;
    SoundSample* win;
    SoundSample* music;
};

extern TaquinGameState TaquinGame;
extern TaquinGameSoundSet TaquinGameSounds;
