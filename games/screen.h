// The Screen contract: the current frame routine, the shared music slot and the way back to the menu.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class SoundSample;

using FrameRoutine = void (*)();

// What the switches can press on a screen: a ring's rectangle in the 640 x 480 screen
// and the mouse's own move that choosing it makes, through the engine's input, so that
// the screen's rules decide what happens.
enum class SwitchPress : uint8_t {
    Click,  // press and release at the press point, `clicks` times
    Lift,   // press at the press point and keep the button down: what follows drags
    Drop,   // the button still down: move to the press point and let go there
};
// A mark the ring shows inside it, for a choice that has no picture of its own.
enum class SwitchMark : uint8_t { None, TurnLeft, TurnRight };

struct SwitchChoice {
    int16_t x, y, width, height;  // the ring's rectangle
    int16_t pressX, pressY;       // where the mouse presses
    uint8_t clicks;               // Click: how many clicks one choosing makes (at least 1)
    SwitchPress press;
    SwitchMark mark;
    uint8_t nextStage;  // the stage whose choices follow this one (0: the screen's first)
    uint16_t id;        // what the ring is on keeps its id while it moves
};

// A screen's choices now, at most `capacity` of them, in the order the highlight visits
// them: the moves that can act at this moment, for the stage the last choice led to
// (0 after a screen change). Answers their count; none sends the highlight back to
// stage 0. The highlight's own Home, which ends every cycle of a game, is not one.
using SwitchChoicesRoutine = int (*)(int stage, SwitchChoice* choices, int capacity);
constexpr int MaxSwitchChoices = 64;

// One click at (pressX, pressY), the ring on the rectangle, leading back to stage 0.
SwitchChoice ClickChoice(int x, int y, int width, int height, int pressX, int pressY, int id);
// Puts the choice after the `count` there are while `capacity` leaves room; answers
// the count afterwards.
int AppendSwitchChoice(SwitchChoice* choices, int count, int capacity, const SwitchChoice& choice);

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

// Runs the menu's init routine and nothing else.
void ReturnToMenu();

// Escape and F4, which every game's frame routine answers at its own place in the turn.
// Escape held: `leave` (the game's release, and whatever must go with it), then the
// menu comes back. F4 held: `restart`; after Escape only with AfterEscape::RestartToo.
// Answers whether either acted: the frame routine then does nothing more.
enum class AfterEscape : uint8_t { Stop, RestartToo };
bool AnswerEscapeAndF4(void (*leave)(), void (*restart)(),
                       AfterEscape afterEscape = AfterEscape::Stop);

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
