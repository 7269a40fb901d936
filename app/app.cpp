// The program entry: start-up in its fixed order, the main loop, and the shutdown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "app/renderer_check.h"
#include "app/start_dialog.h"
#include "app/switch_scan.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/menu/main_menu.h"
#include "games/screens.h"

namespace {

// Created once by the entry; kept for teardown.
GameWindow* TheGameWindow = nullptr;

// Every path out after the window object exists closes the window, so nothing of it
// outlives the program.
int EndProgram() {
    DestroyGameWindow();
    delete TheGameWindow;
    TheGameWindow = nullptr;
    return 0;
}

}  // namespace

void ReleaseAllScreens() {
    for (int rank = 0; rank < ScreenCount; ++rank) {
        for (int i = 0; i < ScreenCount; ++i) {
            if (Screens[i].shutdownRank == rank) Screens[i].release();
        }
    }
}

int RunProgram(int argc, const char* const* argv) {
    SwitchSettings switches = ReadSwitchOptions(argc, argv);
    // Once, before the first word is shown; it stays for the whole run.
    ChooseLanguage();
    if (!ShowStartDialog(switches)) return 0;

    TheGameWindow = new GameWindow();
    bool created = CreateGameWindow(640, 480, 16, false, "Kipolo");
    // The program never uses rectangle textures, whatever the driver offers.
    SetTextureRectangleAvailable(false);
    if (!created) {
        ReportError(N_("CreateGameWindow problem"), N_("Impossible to start game"));
        return EndProgram();
    }

    SetSmoothFiltering(true);
    if (!PassRendererCheck(switches.mode)) return EndProgram();

    // Both frame buffers start opaque black.
    SetView(0, 0, 0, 1, true);
    PresentFrame(true);
    SetClearColor(0, 0, 0, 1);
    SetView(0, 0, 0, 1, true);

    HideMouse();
    if (!LoadMouseCursor(ResolveDataPath("data\\gfx\\arrow.tga"))) {
        // The data folder is missing or damaged.
        ShowPlainMessage(nullptr, N_("MouseCursor missing"));
        ReleaseMouseCursor();
        return EndProgram();
    }
    LoadHomeButton(ResolveDataPath("data\\gfx\\home.tga"));

    ResetView();
    InitMainMenu();
    StartSwitchScanning(switches);

    RunMainLoop();

    StopSwitchScanning();
    ReleaseAllScreens();
    ShowMouse();
    ReleaseMouseCursor();
    ReleaseHomeButton();
    return EndProgram();
}
