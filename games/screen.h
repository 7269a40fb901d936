// The Screen contract: the current frame routine, the shared music slot and the way back to the menu.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

using FrameRoutine = void (*)();

// The frame routine of the current screen; null means no screen runs. Only frame
// routines change it, by switching screens (an init routine stores its frame
// routine as its very last step, or brings the menu back through LoadOrReturnToMenu).
extern FrameRoutine CurrentFrameRoutine;
// 1 = screens that test it start their background music. Written once by the start
// dialog, read by the screens; the sound code never reads it.
extern uint8_t MusicEnabled;
// The background music of the current screen (menu, slice, bloc, music, memory and
// silhouette games); its owner deletes it and sets it to null when it is released.
extern SoundSample* ScreenMusic;

// Runs InitMainMenu and nothing else.
void ReturnToMenu();

// How an init routine whose screen can fail to load starts: runs the screen's load
// routine and answers whether it succeeded. When an essential picture failed to load,
// the screen's release routine deletes whatever was created and the menu comes back,
// so that a valid screen is always current.
bool LoadOrReturnToMenu(bool (*load)(), void (*release)());

// A new music object into ScreenMusic; only when MusicEnabled is 1 is the file
// ("data\\audio\\...") opened and started looping at this volume. The object exists
// either way, so that the release routine has something to delete.
void StartScreenMusic(const char* dataPath, int volume);

// A new sound effect for one voice, loaded from a data path ("data\\audio\\...") at
// this load volume. The object exists whether or not the file could be read.
SoundSample* NewScreenEffect(const char* dataPath, int loadVolume);

// What a release routine does with each object it owns: deletes it when there is one
// and forgets it, so that releasing again does nothing.
template <typename T>
void ReleaseObject(T*& object) {
    delete object;
    object = nullptr;
}
