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

MainMenuState MainMenu = {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 5, 0.0, 0.0f};

namespace {

// The menu is released before the game's init routine runs; a game that cannot
// load brings the menu back itself.
template <void (*Init)()>
void StartGame() {
    ReleaseMainMenu();
    Init();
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
    {300, 19, 450, 140, StartGame<InitSliceGame>},
    {455, 6, 602, 153, StartGame<InitMusicGame>},
    {205, 142, 420, 300, StartGame<InitMemoryGame>},
    {430, 155, 630, 275, StartGame<InitBlocGame>},
    {551, 420, 635, 475, Quit},
    {290, 300, 450, 440, StartGame<InitTaquinGame>},
    {455, 280, 602, 430, StartGame<InitTicTacToeGame>},
    {111, 297, 272, 432, StartGame<InitSilhouetteGame>},
};

KGraphic* MenuBackground = nullptr;
KGraphic* MenuButtons = nullptr;

}  // namespace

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
    MainMenu.hoverPhase += 0.1f;
    if (MainMenu.hoverPhase > 6.28f) MainMenu.hoverPhase = 0;
    MainMenu.backgroundAngle -= 0.5f;
    if (MainMenu.backgroundAngle < 0) MainMenu.backgroundAngle = 360;

    ResetView();
    MenuBackground->DrawRotated(-256, -256, 1024, 1024, 2.0f, MainMenu.backgroundAngle);

    for (int16_t i = 0; i < 8; ++i) {
        const MenuButton& b = MenuButtonTable[i];
        float& zoom = MainMenu.buttonZoom[i];
        if (mx > b.x1 && mx < b.x2 && my > b.y1 && my < b.y2) {
            if (down) {
                b.action();
                return;
            }
            if (MainMenu.hoveredButton != i) {
                MainMenu.hoveredButton = i;
                MainMenu.hoverPhase = 0;
            }
            zoom = static_cast<float>(std::sin(MainMenu.hoverPhase) * 0.07f + 1.0);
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

// PENDING: the choices of this screen are being written.
int MainMenuSwitchChoices(int, SwitchChoice*, int) { return 0; }
