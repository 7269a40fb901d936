// The main menu's state, the object the screen plays on.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Animation state of the menu; it lives for the whole run and no visit resets it.
struct MainMenuState {
    float buttonZoom[8];
    int16_t hoveredButton;
    double hoverPhase;
    float backgroundAngle;
};

extern MainMenuState MainMenu;
