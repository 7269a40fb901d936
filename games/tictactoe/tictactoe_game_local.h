// TicTacToeGame's state and sounds, the objects the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

constexpr int TicTacToeCellCount = 9;
constexpr int16_t OwnerNone = 0;
constexpr int16_t OwnerPlayer = 1;
constexpr int16_t OwnerComputer = 2;

struct TicTacToeCell {
    int16_t owner;
    float phase;
    float zoom;
    float alpha;
    float zoomStep;
};

// Lives for the whole run; a new match resets the cells and the turn only.
struct TicTacToeGameState {
    TicTacToeCell board[TicTacToeCellCount];
    bool playerTurn;
    bool matchOver;
    int16_t endTimer;
    int32_t computerDelay;
    float backgroundAngle;
    float cornerPulse;
};

// Created by InitTicTacToeGame, deleted and set to null by ReleaseTicTacToeGame. The
// game keeps its own music object and plays it whatever the start dialog chose.
struct TicTacToeGameSoundSet {
    SoundSample* click;
    SoundSample* taken;
    SoundSample* computerWins;
    SoundSample* playerWins;
    SoundSample* music;
};

extern TicTacToeGameState TicTacToeGame;
extern TicTacToeGameSoundSet TicTacToeGameSounds;
