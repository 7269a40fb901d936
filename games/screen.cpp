// The state every screen shares by design.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/screen.h"

#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"

FrameRoutine CurrentFrameRoutine = nullptr;
uint8_t MusicEnabled = 1;
SoundSample* ScreenMusic = nullptr;

void ReturnToMenu() { InitMainMenu(); }

bool LoadOrReturnToMenu(bool (*load)(), void (*release)()) {
    if (load()) return true;
    release();
    ReturnToMenu();
    return false;
}

void StartScreenMusic(const char* dataPath, int volume) {
    ScreenMusic = new SoundSample;
    if (MusicEnabled == 1) {
        ScreenMusic->OpenMusic(ResolveDataPath(dataPath));
        ScreenMusic->PlayMusic(true);
        ScreenMusic->SetVolume(volume);
    }
}

SoundSample* NewScreenEffect(const char* dataPath, int loadVolume) {
    SoundSample* sound = new SoundSample;
    sound->LoadSample(ResolveDataPath(dataPath), loadVolume, false, 1);
    return sound;
}
