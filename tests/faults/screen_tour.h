// A random player for the fault and soak runs: screens entered from their menu buttons, random mouse and keys, Escape back, the sound pulled as it plays.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "games/screen.h"
#include "tests/support/host_fixture.h"

// A game as the menu offers it: a point well inside its button and its frame routine.
struct TourScreen {
    const char* name;
    int buttonX;
    int buttonY;
    FrameRoutine frame;
};

// The seven games, in the order of the menu's button table.
extern const TourScreen TourScreens[7];

// The name of the screen whose frame routine runs now ("menu", a game, or "none").
std::string CurrentScreenName();

// A seed from the environment variable when it is set, else from the clock; printed
// with how to repeat the run.
uint32_t SeedFromEnvironment(const char* variable);

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed);

    // Sets the mouse, its button and the keys for the next turn. Without leaving,
    // Escape stays up. In the menu a press never falls on the quit button, whose
    // rectangle is left out, so the run does not end itself.
    void Step(bool mayLeave);
    std::mt19937& Generator() { return generator; }

private:
    std::mt19937 generator;
    bool buttonDown = false;
    int mouseX = 320;
    int mouseY = 240;
};

// Mouse up and parked, keys up, then one turn with the button down on the game's menu
// button. True when the game's frame routine is the current one afterwards.
bool EnterFromMenu(const TourScreen& screen);

// Mouse up and parked, then Escape held for one turn. True when the menu runs again.
bool LeaveToMenu();
