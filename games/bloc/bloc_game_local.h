// BlocGame's level table, state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

struct BlocLevel {
    int32_t poolCount;  // animals among the 100 pool entries a row is drawn from; 0 ends the table
    int32_t kinds;
    int32_t pauseFrames;
    int32_t streakTarget;
};

constexpr int16_t EmptyCell = 35;

struct Block {
    int16_t animal;  // atlas cell 0..34, or EmptyCell
    bool selected;
    int32_t x;
    float phase;
    float phaseStep;
    float amplitude;
    float alpha;  // 1 while live; 0.9 when matched, then falling
};

struct BlocRow {
    float y;  // steps of 0.5 from -98 are exact, so arrivals at 0 compare exactly
    Block blocks[7];
    bool active;
};

// Lives for the whole run; blocLevel and streak carry over between visits.
struct BlocGameState {
    BlocRow rows[7];
    int32_t blocLevel;
    int32_t pauseTimer;
    int16_t streak;
    bool lastMouseDown;
    float backgroundScroll;
    float sideScroll;
};

// 17 levels and the end marker.
extern const BlocLevel BlocLevelTable[18];

// Created by InitBlocGame, deleted and set to null by ReleaseBlocGame.
struct BlocGameSoundSet {
    SoundSample* click1;
    SoundSample* click2;
    SoundSample* pair;
};

extern BlocGameState BlocGame;
extern BlocGameSoundSet BlocGameSounds;
