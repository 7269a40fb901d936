// The way back without a keyboard: a home button over a game while the last input was a finger, tapped as Escape.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "app/app.h"
#include "app/switch_scan.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "games/bloc/bloc_game.h"
#include "games/memory/memory_game.h"
#include "games/music/music_game.h"
#include "games/screen.h"
#include "games/silhouette/silhouette_game.h"
#include "games/slice/slice_game.h"
#include "games/taquin/taquin_game.h"
#include "games/tictactoe/tictactoe_game.h"

namespace {

KGraphic* HomePicture = nullptr;
bool WasDown = false;
uint32_t SeenPress = 0;

constexpr int16_t ButtonSize = 40;

// Each game's corner that holds nothing to play with. The blocks' conveyor has no such
// corner (its columns span x 14 to 630, and its rows pass at every height): there the
// button stands wholly on the right side strip (x 600 to 640), over the last 30 pixels
// of the last column's blocks as they pass the top; the rest of those blocks takes
// the tap.
struct HomeCorner {
    FrameRoutine screen;
    int16_t x, y;  // top left
};
constexpr HomeCorner HomeCorners[] = {
    {SliceGameFrame, 592, 8},
    {MusicGameFrame, 592, 8},
    {MemoryGameFrame, 592, 432},
    {BlocGameFrame, 600, 8},
    {TaquinGameFrame, 592, 8},
    {TicTacToeGameFrame, 592, 8},
    {SilhouetteGameFrame, 592, 8},
};

const HomeCorner* CurrentCorner() {
    for (const HomeCorner& corner : HomeCorners) {
        if (CurrentFrameRoutine && corner.screen == CurrentFrameRoutine) return &corner;
    }
    return nullptr;
}

}  // namespace

bool LoadHomeButton(const char* path) {
    if (!HomePicture) HomePicture = new KGraphic();
    return HomePicture->LoadPicture(path);
}

bool IsGameScreenCurrent() { return CurrentCorner() != nullptr; }

// A new press on the button, not a finger slid onto it with a piece in tow; the game
// does not see that press. On a slow frame a lift and the next tap both come between
// two turns, so the button reads down on both: the press's number tells them apart.
void CheckHomeButton() {
    const HomeCorner* corner = CurrentCorner();
    if (!corner || !IsTouchInput()) {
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
    if (x >= corner->x && x < corner->x + ButtonSize && y >= corner->y &&
        y < corner->y + ButtonSize) {
        PressEscapeThisTurn();
        UseUpMousePress();
    }
}

void DrawHomeButton() {
    const HomeCorner* corner = CurrentCorner();
    if (!corner || !HomePicture || !(IsTouchInput() || IsSwitchScanShown())) return;
    HomePicture->DrawPartBlended(0, 0, HomePicture->GetWidth(), HomePicture->GetHeight(),
                                 corner->x, corner->y);
}

void ReleaseHomeButton() {
    delete HomePicture;
    HomePicture = nullptr;
}
