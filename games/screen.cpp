// The state every screen shares by design.
#include "games/screen.h"

#include "games/menu/main_menu.h"

FrameRoutine CurrentFrameRoutine = nullptr;
uint8_t MusicEnabled = 1;
SoundSample* ScreenMusic = nullptr;

void ReturnToMenu() { InitMainMenu(); }
