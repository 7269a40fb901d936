// The screens: the menu and the seven games in the menu's order, with their routines and their switch choices.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "games/screen.h"

constexpr int16_t HomeButtonSize = 40;

struct ScreenEntry {
    const char* name;
    void (*init)();
    FrameRoutine frame;
    void (*release)();
    SwitchChoicesRoutine switchChoices;
    // The home button's top left, in the game's corner that holds nothing to play with;
    // the menu has none (HasHomeButton is false). The button is HomeButtonSize a side.
    int16_t homeX, homeY;
    // Where ReleaseAllScreens releases it: the games first, the menu last.
    uint8_t shutdownRank;
    bool HasHomeButton() const { return homeX >= 0; }
};

// The menu first, then the games in the order of the menu's buttons.
extern const ScreenEntry Screens[];
extern const int ScreenCount;

// The entry whose frame routine is current, or null when no screen runs.
const ScreenEntry* CurrentScreen();
// The entry of that name; null when there is none.
const ScreenEntry* FindScreen(const char* name);
