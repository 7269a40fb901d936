// MusicGame's records, shared between the screen and the tests that watch it play.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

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
};

struct MusicGameSounds {
    SoundSample* click;
    SoundSample* bad;
    SoundSample* good;
};

// Read-only views for tests.
const MusicGameState& ReadMusicGameState();
const AnimalSlot& ReadMusicAnimalSlot(int slot);
MusicGameSounds ReadMusicGameSounds();
