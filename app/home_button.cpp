// The way back without a keyboard: a home button over a game while the last input was a finger, tapped as Escape.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "app/app.h"
#include "app/switch_scan.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "games/screen.h"
#include "games/screens.h"

namespace {

KGraphic* HomePicture = nullptr;
bool WasDown = false;
uint32_t SeenPress = 0;

// The current game's entry, whose corner holds the button; null in the menu or
// when no screen runs.
const ScreenEntry* CurrentGame() {
    const ScreenEntry* screen = CurrentScreen();
    return screen && screen->HasHomeButton() ? screen : nullptr;
}

}  // namespace

bool LoadHomeButton(const char* path) {
    if (!HomePicture) HomePicture = new KGraphic();
    return HomePicture->LoadPicture(path);
}

bool IsGameScreenCurrent() { return CurrentGame() != nullptr; }

// A new press on the button, not a finger slid onto it with a piece in tow; the game
// does not see that press. On a slow frame a lift and the next tap both come between
// two turns, so the button reads down on both: the press's number tells them apart.
// While the switches play, the pointer is theirs, and so is the way back (their Home).
void CheckHomeButton() {
    const ScreenEntry* game = CurrentGame();
    if (!game || !IsTouchInput() || IsSwitchScanShown()) {
        WasDown = false;
        return;
    }
    const bool down = IsMouseButtonDown();
    const uint32_t press = MousePressNumber();
    const bool pressed = down && (!WasDown || press != SeenPress);
    WasDown = down;
    SeenPress = press;
    if (!pressed) return;
    const int32_t x = GetMouseX(), y = GetMouseY();
    if (x >= game->homeX && x < game->homeX + HomeButtonSize && y >= game->homeY &&
        y < game->homeY + HomeButtonSize) {
        PressEscapeThisTurn();
        UseUpMousePress();
    }
}

void DrawHomeButton() {
    const ScreenEntry* game = CurrentGame();
    if (!game || !HomePicture || !(IsTouchInput() || IsSwitchScanShown())) return;
    HomePicture->DrawPartBlended(0, 0, HomePicture->GetWidth(), HomePicture->GetHeight(),
                                 game->homeX, game->homeY);
}

void ReleaseHomeButton() {
    delete HomePicture;
    HomePicture = nullptr;
}
