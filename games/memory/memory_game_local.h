// MemoryGame's state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

enum CardState : uint8_t {
    CardFaceUp = 0,
    CardFaceDown = 1,
    CardMatched = 2,
};

struct MemoryCard {
    int32_t value;  // picture 0..7; each value is on exactly two cards
    uint8_t state;  // a CardState
    float fade;     // 1.0 until matched, then falls by 0.02 a turn without limit
};

// Everything but the cards keeps its value from one visit to the next.
struct MemoryGameState {
    MemoryCard cards[16];  // cells in reading order, four rows of four
    int16_t phase;         // 0 playing, 1 pause after a pair, 2 celebration
    int32_t pauseTurns;
    float winProgress;
    float backgroundAngle;
    float cardPulsePhase;
    bool clickLatch;  // the left button was down in the previous turn
};

// Created by InitMemoryGame, deleted and set to null by ReleaseMemoryGame.
struct MemoryGameSoundSet {
    SoundSample* click1;
    SoundSample* click2;
    SoundSample* pair1;
    SoundSample* pair2;
};

extern MemoryGameState MemoryGame;
extern MemoryGameSoundSet MemoryGameSounds;
