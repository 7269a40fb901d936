// MusicGame's state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

constexpr int MusicAnimalCount = 5;
constexpr int8_t NoAnimal = 99;
constexpr int MusicSequenceSize = 300;

struct AnimalSlot {
    int32_t pictureColumn;
    float zoom;
    float wobblePhase;
    float zoomSpeed;
    const char* soundPath;
    SoundSample* sound;
};

// Lives for the whole run; InitMusicGame resets only what ResetMusicGame resets, and
// leaving with Escape clears the spin and slide fields.
struct MusicGameState {
    int8_t stage;
    int8_t sequence[MusicSequenceSize];
    int8_t answers[MusicSequenceSize];
    int16_t playIndex;
    int16_t answerCount;
    int16_t slideOffset;
    float slideSpeed;
    float spinAngle;
    float spinSpeed;
    float fadeAlpha;
    int32_t replayDelay;
    float backgroundAngle;
    float markerPhase;
    AnimalSlot animals[MusicAnimalCount];  // their voices live from init to release
};

// Created by InitMusicGame, deleted and set to null by ReleaseMusicGame.
struct MusicGameSoundSet {
    SoundSample* click;
    SoundSample* bad;
    SoundSample* good;
};

extern MusicGameState MusicGame;
extern MusicGameSoundSet MusicGameSounds;
