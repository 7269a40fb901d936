// The state every screen shares by design.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/screen.h"

#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/screens.h"

// Holds the state the screens share and the steps they have in common: loading, starting music,
// offering switch choices and leaving. Both ways out here run the screen's own release routine
// before ReturnToMenu.
FrameRoutine CurrentFrameRoutine = nullptr;
uint8_t MusicEnabled = 1;
SoundSample* ScreenMusic = nullptr;

void ReturnToMenu() { Screens[0].init(); }

bool AnswerEscapeAndF4(void (*leave)(), void (*restart)(), AfterEscape afterEscape) {
    bool acted = false;
    if (IsKeyDown(KeyEscape)) {
        // Must come before the menu's init: ScreenMusic is shared, so a later release would delete
        // the menu's music.
        leave();
        ReturnToMenu();
        // Stop skips the F4 test, so `restart` never runs on the screen just released.
        if (afterEscape == AfterEscape::Stop) return true;
        acted = true;
    }
    if (IsKeyDown(KeyF4)) {
        restart();
        acted = true;
    }
    return acted;
}

SwitchChoice ClickChoice(int x, int y, int width, int height, int pressX, int pressY, int id) {
    return {static_cast<int16_t>(x),      static_cast<int16_t>(y),      static_cast<int16_t>(width),
            static_cast<int16_t>(height), static_cast<int16_t>(pressX), static_cast<int16_t>(pressY),
            1,                            SwitchPress::Click,           SwitchMark::None,
            0,                            static_cast<uint16_t>(id)};
}

int AppendSwitchChoice(SwitchChoice* choices, int count, int capacity, const SwitchChoice& choice) {
    // When full, the choice is dropped: count 64 of 64 stays 64, and index 63 is the last written.
    if (count >= capacity) return count;
    choices[count] = choice;
    return count + 1;
}

bool LoadOrReturnToMenu(bool (*load)(), void (*release)()) {
    if (load()) return true;
    // `load` may have stopped halfway, so `release` must accept objects still null.
    release();
    ReturnToMenu();
    return false;
}

void StartScreenMusic(const char* dataPath, int volume) {
    // Overwrites the pointer without deleting, so the previous owner must have released it.
    ScreenMusic = new SoundSample;
    if (MusicEnabled == 1) {
        ScreenMusic->OpenMusic(ResolveDataPath(dataPath));
        ScreenMusic->PlayMusic(true);
        ScreenMusic->SetVolume(volume);
    }
}

SoundSample* NewScreenEffect(const char* dataPath, int loadVolume) {
    // The caller owns the object and deletes it, as with ReleaseObject.
    SoundSample* sound = new SoundSample;
    sound->LoadSample(ResolveDataPath(dataPath), loadVolume, false, 1);
    return sound;
}
