// The main menu: the turning star field, the title and the eight buttons that start the games or quit.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/menu/main_menu.h"

#include <cmath>
#include <cstdint>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "engine/window/window.h"
#include "games/bloc/bloc_game.h"
#include "games/memory/memory_game.h"
#include "games/menu/main_menu_local.h"
#include "games/music/music_game.h"
#include "games/screen.h"
#include "games/silhouette/silhouette_game.h"
#include "games/slice/slice_game.h"
#include "games/taquin/taquin_game.h"
#include "games/tictactoe/tictactoe_game.h"

namespace {

// The menu is already released when a game's init routine runs. A game that
// answers false has left nothing current: what it did allocate is released again
// and the menu comes back, so a valid screen is always current.
template <bool (*Init)(), void (*Release)()>
void StartGame() {
    ReleaseMainMenu();
    if (!Init()) {
        Release();
        InitMainMenu();
    }
}

void StartMusicGame() {
    ReleaseMainMenu();
    InitMusicGame();
}

void Quit() {
    ReleaseMainMenu();
    CurrentFrameRoutine = nullptr;
    RequestQuit();
}

struct MenuButton {
    int16_t x1, y1, x2, y2;
    void (*action)();
};

// Each rectangle is at once the hit area, the source rectangle in the button
// sheet and the place on the screen. Buttons 4 and 6 overlap; the first one in
// the table wins a press.
const MenuButton MenuButtonTable[8] = {
    {300, 19, 450, 140, StartGame<InitSliceGame, ReleaseSliceGame>},
    {455, 6, 602, 153, StartMusicGame},
    {205, 142, 420, 300, StartGame<InitMemoryGame, ReleaseMemoryGame>},
    {430, 155, 630, 275, StartGame<InitBlocGame, ReleaseBlocGame>},
    {551, 420, 635, 475, Quit},
    {290, 300, 450, 440, StartGame<InitTaquinGame, ReleaseTaquinGame>},
    {455, 280, 602, 430, StartGame<InitTicTacToeGame, ReleaseTicTacToeGame>},
    {111, 297, 272, 432, StartGame<InitSilhouetteGame, ReleaseSilhouetteGame>},
};

KGraphic* MenuBackground = nullptr;
KGraphic* MenuButtons = nullptr;

MainMenuState State = {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 5, 0.0, 0.0f};

}  // namespace

const MainMenuState& ReadMainMenuState() { return State; }

void InitMainMenu() {
    StartScreenMusic("data\\audio\\musicintro.ogg", 80);
    MenuBackground = new KGraphic;
    MenuButtons = new KGraphic;
    MenuBackground->SetRepeat(true);
    MenuBackground->LoadPicture(ResolveDataPath("data\\gfx\\backstars.tga"));
    MenuButtons->LoadPicture(ResolveDataPath("data\\gfx\\maingames.tga"));
    CurrentFrameRoutine = MainMenuFrame;
}

void MainMenuFrame() {
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool down = IsMouseButtonDown();

    // The phase is a double stepped and bounded by single-precision constants.
    State.hoverPhase += 0.1f;
    if (State.hoverPhase > 6.28f) State.hoverPhase = 0;
    State.backgroundAngle -= 0.5f;
    if (State.backgroundAngle < 0) State.backgroundAngle = 360;

    ResetView();
    MenuBackground->DrawRotated(-256, -256, 1024, 1024, 2.0f, State.backgroundAngle);

    for (int16_t i = 0; i < 8; ++i) {
        const MenuButton& b = MenuButtonTable[i];
        float& zoom = State.buttonZoom[i];
        if (mx > b.x1 && mx < b.x2 && my > b.y1 && my < b.y2) {
            if (down) {
                b.action();
                return;
            }
            if (State.hoveredButton != i) {
                State.hoveredButton = i;
                State.hoverPhase = 0;
            }
            zoom = static_cast<float>(std::sin(State.hoverPhase) * 0.07f + 1.0);
        } else {
            if (zoom > 1.0f) zoom -= 0.005f;
            if (zoom < 1.0f) zoom += 0.005f;
        }
        MenuButtons->DrawPartTransformed(b.x1, b.y1, b.x2, b.y2, b.x1, b.y1, 0, zoom, 1.0f);
    }
    MenuButtons->DrawPartBlended(0, 0, 200, 240, 0, 0);
    MenuButtons->DrawPartBlended(0, 457, 300, 480, 0, 457);
}

void ReleaseMainMenu() {
    ReleaseObject(ScreenMusic);  // stops the music
    ReleaseObject(MenuBackground);
    ReleaseObject(MenuButtons);
}
