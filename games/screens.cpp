// The screens' table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/screens.h"

#include <cstring>

#include "games/bloc/bloc_game.h"
#include "games/memory/memory_game.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/silhouette/silhouette_game.h"
#include "games/slice/slice_game.h"
#include "games/taquin/taquin_game.h"
#include "games/tictactoe/tictactoe_game.h"

// The blocks' conveyor has no corner free of play (its columns span x 14 to 630, and
// its rows pass at every height): its home button stands wholly on the right side
// strip (x 600 to 640), over the last 30 pixels of the last column's blocks as they
// pass the top; the rest of those blocks takes the tap.
const ScreenEntry Screens[] = {
    {"menu", InitMainMenu, MainMenuFrame, ReleaseMainMenu, MainMenuSwitchChoices, -1, -1, 7},
    {"slice", InitSliceGame, SliceGameFrame, ReleaseSliceGame, SliceGameSwitchChoices, 592, 8, 2},
    {"music", InitMusicGame, MusicGameFrame, ReleaseMusicGame, MusicGameSwitchChoices, 592, 8, 3},
    {"memory", InitMemoryGame, MemoryGameFrame, ReleaseMemoryGame, MemoryGameSwitchChoices, 592, 432, 1},
    {"bloc", InitBlocGame, BlocGameFrame, ReleaseBlocGame, BlocGameSwitchChoices, 600, 8, 0},
    {"taquin", InitTaquinGame, TaquinGameFrame, ReleaseTaquinGame, TaquinGameSwitchChoices, 592, 8, 5},
    {"tictactoe", InitTicTacToeGame, TicTacToeGameFrame, ReleaseTicTacToeGame, TicTacToeGameSwitchChoices, 592, 8,
     6},
    {"silhouette", InitSilhouetteGame, SilhouetteGameFrame, ReleaseSilhouetteGame, SilhouetteGameSwitchChoices,
     592, 8, 4},
};
const int ScreenCount = sizeof(Screens) / sizeof(Screens[0]);

const ScreenEntry* CurrentScreen() {
    for (const ScreenEntry& screen : Screens) {
        if (CurrentFrameRoutine && screen.frame == CurrentFrameRoutine) return &screen;
    }
    return nullptr;
}

const ScreenEntry* FindScreen(const char* name) {
    for (const ScreenEntry& screen : Screens) {
        if (std::strcmp(screen.name, name) == 0) return &screen;
    }
    return nullptr;
}
