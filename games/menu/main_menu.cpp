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
#include "games/menu/main_menu_local.h"
#include "games/screen.h"
#include "games/screens.h"

MainMenuState MainMenu = {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 5, 0.0, 0.0f};

namespace {

// The menu is released before the game's init routine runs; a game that cannot
// load brings the menu back itself.
void StartGame(const char* name) {
    ReleaseMainMenu();
    FindScreen(name)->init();
}

void Quit() {
    ReleaseMainMenu();
    CurrentFrameRoutine = nullptr;
    RequestQuit();
}

// The game a button starts, by its name in the screens' table; the door has none.
struct MenuButton {
    int16_t x1, y1, x2, y2;
    const char* game;
};

// Each rectangle is at once the hit area, the source rectangle in the button
// sheet and the place on the screen. Buttons 4 and 6 overlap; the first one in
// the table wins a press.
const MenuButton MenuButtonTable[8] = {
    {300, 19, 450, 140, "slice"},
    {455, 6, 602, 153, "music"},
    {205, 142, 420, 300, "memory"},
    {430, 155, 630, 275, "bloc"},
    {551, 420, 635, 475, nullptr},
    {290, 300, 450, 440, "taquin"},
    {455, 280, 602, 430, "tictactoe"},
    {111, 297, 272, 432, "silhouette"},
};

// The buttons as a child reads them, row by row, the door last.
const int16_t ButtonsInReadingOrder[8] = {0, 1, 2, 3, 7, 5, 6, 4};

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
                if (b.game) {
                    StartGame(b.game);
                } else {
                    Quit();
                }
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

// Every button acts on its first turn down, and no button's centre lies on another.
int MainMenuSwitchChoices(int, SwitchChoice* choices, int capacity) {
    int count = 0;
    for (int16_t i : ButtonsInReadingOrder) {
        const MenuButton& b = MenuButtonTable[i];
        count = AppendSwitchChoice(choices, count, capacity,
                                   ClickChoice(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1,
                                               (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, i));
    }
    return count;
}
