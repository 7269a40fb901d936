// The switches' scanner: a ring over the current screen's choices, stepped and chosen with one or two switches through the mouse's own moves.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/switch_scan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/switch_scan_local.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/screen.h"
#include "games/screens.h"

namespace {

// A switch press counts once it has been down this long: shorter ones are a
// switch's bounce.
constexpr uint32_t BounceMilliseconds = 50;
// A click is the button down for this many frames, then up for as many: screens
// that compare one frame with the last see each edge.
constexpr int ClickFrames = 3;
// Home is no choice of the screen's: its id stands beside theirs.
constexpr uint16_t HomeId = 0xFFFF;
constexpr int Unseen = -1;
// How far the real mouse must go from where the switches took it before it is an
// adult's hand and not a nudge of the table.
constexpr int32_t TakeOverDistance = 4;

// The ring: a light band between two dark ones, breathing outwards and back.
constexpr float Light[3] = {1.0f, 0.95f, 0.55f};
constexpr float Dark[3] = {0.08f, 0.06f, 0.22f};
constexpr int DarkOutside = 2, LightBand = 5, DarkInside = 2;
constexpr int PulseFrames = 80;
constexpr float PulseReach = 3.0f;

struct SwitchKey {
    uint8_t key;
    bool down = false;
    bool counted = false;
    uint32_t downSince = 0;
};

// What one choosing does with the program pointer, frame by frame.
struct Choosing {
    bool active = false;
    uint16_t id = 0;
    int16_t x = 0, y = 0;  // the press point, following the choice while it moves
    int clicksLeft = 0;
    int frame = 0;
    int framesDown = 0, framesUp = 0;
    uint8_t nextStage = 0;
};

SwitchSettings Settings;
bool Playing = false;
SoundSample* TickSound = nullptr;

const ScreenEntry* LastScreen = nullptr;
int Stage = 0;
SwitchChoice Choices[MaxSwitchChoices + 1];
int ChoiceCount = 0;
int Lit = 0;
uint16_t LitId = 0;
// The button is down for a Lift: the pointer follows the ring until a Drop.
bool Holding = false;
Choosing Current;
uint32_t NextStepAt = 0;

SwitchKey Space{KeySpace};
SwitchKey Enter{KeyReturn};
RealMouse LastReal = {0, 0, false, 0};
int32_t AnchorX = 0, AnchorY = 0;
bool RealSeen = false;
bool MouseTookOver = false;
int PulseFrame = 0;

// Down long enough, once per press, by the engine's clock.
bool Counts(SwitchKey& key, uint32_t now) {
    const bool down = IsKeyDown(key.key);
    if (!down) {
        key.down = false;
        key.counted = false;
        return false;
    }
    if (!key.down) {
        key.down = true;
        key.downSince = now;
    }
    if (key.counted || now - key.downSince < BounceMilliseconds) return false;
    key.counted = true;
    return true;
}

int FindId(const SwitchChoice* choices, int count, uint16_t id) {
    for (int i = 0; i < count; ++i) {
        if (choices[i].id == id) return i;
    }
    return Unseen;
}

// A new stage's choices are asked for afresh, the ring on the first of them.
void ForgetChoices() {
    ChoiceCount = 0;
    Lit = 0;
    LitId = 0;
}

// A new screen (or a new start) begins at its first stage, nothing held or being chosen.
void ForgetScreen() {
    Stage = 0;
    Holding = false;
    Current = {};
    ForgetChoices();
}

int AskScreen(const ScreenEntry* screen, int stage, SwitchChoice* choices) {
    if (!screen->switchChoices) return 0;
    const int count = screen->switchChoices(stage, choices, MaxSwitchChoices);
    return count < 0 ? 0 : (count > MaxSwitchChoices ? MaxSwitchChoices : count);
}

void LetGo() {
    Holding = false;
    SetProgramPointer(GetMouseX(), GetMouseY(), false);
}

// The screen's choices now, Home after them in a game. The ring stays on what it was
// on; when that is gone (a card turned), it goes to the next one still there.
void RefreshChoices(const ScreenEntry* screen) {
    SwitchChoice fresh[MaxSwitchChoices + 1];
    int count = AskScreen(screen, Stage, fresh);
    if (count == 0 && Stage != 0) {
        Stage = 0;
        if (Holding) LetGo();
        count = AskScreen(screen, Stage, fresh);
    }
    if (screen->HasHomeButton()) {
        SwitchChoice& home = fresh[count++];
        home = {screen->homeX, screen->homeY, HomeButtonSize, HomeButtonSize,
                static_cast<int16_t>(screen->homeX + HomeButtonSize / 2),
                static_cast<int16_t>(screen->homeY + HomeButtonSize / 2),
                1, SwitchPress::Click, SwitchMark::None, 0, HomeId};
    }
    int lit = FindId(fresh, count, LitId);
    for (int i = Lit + 1; lit == Unseen && i < ChoiceCount; ++i) lit = FindId(fresh, count, Choices[i].id);
    if (lit == Unseen) lit = 0;
    std::memcpy(Choices, fresh, sizeof(SwitchChoice) * static_cast<size_t>(count));
    ChoiceCount = count;
    Lit = count > 0 ? lit : 0;
    LitId = count > 0 ? Choices[Lit].id : 0;
}

uint32_t StepInterval() { return Settings.stepMilliseconds; }

void ShowFirstChoice(uint32_t now, bool newScreen) {
    Lit = 0;
    LitId = ChoiceCount > 0 ? Choices[0].id : 0;
    // One switch: a child is not hurried on a screen that just came.
    NextStepAt = now + StepInterval() * (newScreen ? 2 : 1);
}

void StepOn(uint32_t now) {
    if (ChoiceCount == 0) return;
    Lit = (Lit + 1) % ChoiceCount;
    LitId = Choices[Lit].id;
    NextStepAt = now + StepInterval();
}

void Choose(uint32_t now) {
    if (ChoiceCount == 0) return;
    const SwitchChoice& choice = Choices[Lit];
    NextStepAt = now + StepInterval();
    if (choice.id == HomeId) {
        if (Holding) LetGo();
        PressEscapeThisTurn();
        return;
    }
    Current = {};
    Current.active = true;
    Current.id = choice.id;
    Current.x = choice.pressX;
    Current.y = choice.pressY;
    Current.nextStage = choice.nextStage;
    Current.framesDown = ClickFrames;
    Current.clicksLeft = 1;
    switch (choice.press) {
    case SwitchPress::Click:
        if (Holding) LetGo();
        Current.framesUp = ClickFrames;
        Current.clicksLeft = choice.clicks > 0 ? choice.clicks : 1;
        break;
    case SwitchPress::Lift:
        Holding = true;
        Current.framesUp = 0;
        break;
    case SwitchPress::Drop:
        // The press held since the Lift goes on down here, then lets go.
        Holding = false;
        Current.framesUp = ClickFrames;
        break;
    }
}

// One frame of the choosing in progress; at its end the stage it leads to follows.
void ContinueChoosing(uint32_t now) {
    const int lit = FindId(Choices, ChoiceCount, Current.id);
    if (lit != Unseen) {
        Current.x = Choices[lit].pressX;
        Current.y = Choices[lit].pressY;
    }
    SetProgramPointer(Current.x, Current.y, Current.frame < Current.framesDown || Holding);
    if (++Current.frame < Current.framesDown + Current.framesUp) return;
    Current.frame = 0;
    if (--Current.clicksLeft > 0) return;
    Current.active = false;
    NextStepAt = now + StepInterval();
    if (Current.nextStage != Stage) {
        Stage = Current.nextStage;
        ForgetChoices();
    }
}

// A finger stays the one switch (a tap anywhere chooses); a mouse that moves, or with
// two switches any pointer that moves or presses, is an adult helping.
bool WatchRealMouse(bool* chooses) {
    const RealMouse real = ReadRealMouse();
    *chooses = false;
    if (!RealSeen) {
        RealSeen = true;
        LastReal = real;
        AnchorX = real.x;
        AnchorY = real.y;
        return false;
    }
    const bool moved = std::abs(real.x - AnchorX) + std::abs(real.y - AnchorY) >= TakeOverDistance;
    const bool pressed = real.presses != LastReal.presses || (real.down && !LastReal.down);
    LastReal = real;
    if (MouseTookOver) return true;
    if (Settings.mode == SwitchMode::OneSwitch) {
        if (pressed) {
            *chooses = true;
            AnchorX = real.x;
            AnchorY = real.y;
            return false;
        }
        return moved && !IsTouchInput();
    }
    return moved || pressed;
}

void TakeOver() {
    MouseTookOver = true;
    Current.active = false;
    Holding = false;
    Stage = 0;
    EndProgramPointer();
}

void DrawFrame(float x1, float y1, float x2, float y2, float inset, const float* colour, float thickness) {
    x1 -= inset;
    y1 -= inset;
    x2 += inset;
    y2 += inset;
    const float r = colour[0], g = colour[1], b = colour[2];
    FillRect(x1, y1, x2, y1 + thickness, r, g, b, 1);
    FillRect(x1, y2 - thickness, x2, y2, r, g, b, 1);
    FillRect(x1, y1 + thickness, x1 + thickness, y2 - thickness, r, g, b, 1);
    FillRect(x2 - thickness, y1 + thickness, x2, y2 - thickness, r, g, b, 1);
}

// An arrow pointing left or right, centred at (cx, cy), half as long as size; grown
// by `grow` pixels all round for its outline.
void DrawArrow(float cx, float cy, float size, bool left, float grow, const float* colour) {
    const float head = size * 0.45f, halfHead = size * 0.4f, halfShaft = size * 0.14f;
    const float tip = left ? cx - size / 2 : cx + size / 2;
    const float direction = left ? 1.0f : -1.0f;
    const float back = tip + direction * head;
    const float tail = cx + direction * size / 2;
    const float r = colour[0], g = colour[1], b = colour[2];
    const float shaftFrom = left ? back : tail, shaftTo = left ? tail : back;
    FillRect(shaftFrom - grow, cy - halfShaft - grow, shaftTo + grow, cy + halfShaft + grow, r, g, b, 1);
    const int columns = static_cast<int>(head);
    for (int i = 0; i <= columns; ++i) {
        const float x = tip + direction * static_cast<float>(i);
        const float half = halfHead * static_cast<float>(i) / static_cast<float>(columns) + grow;
        FillRect(x - grow, cy - half, x + 1 + grow, cy + half, r, g, b, 1);
    }
}

bool ParseSwitches(const char* value, SwitchMode* mode) {
    if (std::strcmp(value, "1") == 0) *mode = SwitchMode::OneSwitch;
    else if (std::strcmp(value, "2") == 0) *mode = SwitchMode::TwoSwitches;
    else return false;
    return true;
}

bool ParseSeconds(const char* value, uint32_t* milliseconds) {
    char* end = nullptr;
    const double seconds = std::strtod(value, &end);
    if (end == value || *end != '\0' || !(seconds > 0) || seconds > 60) return false;
    const long asked = std::lround(seconds * 1000);
    for (uint32_t step : SwitchStepChoices) {
        if (static_cast<long>(step) == asked) {
            *milliseconds = step;
            return true;
        }
    }
    return false;
}

}  // namespace

SwitchSettings ReadSwitchOptions(int argc, const char* const* argv) {
    static const char SwitchesOption[] = "--switches=";
    static const char SecondsOption[] = "--scan-seconds=";
    SwitchSettings settings;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool good = true;
        if (std::strncmp(argument, SwitchesOption, sizeof(SwitchesOption) - 1) == 0) {
            good = ParseSwitches(argument + sizeof(SwitchesOption) - 1, &settings.mode);
        } else if (std::strncmp(argument, SecondsOption, sizeof(SecondsOption) - 1) == 0) {
            good = ParseSeconds(argument + sizeof(SecondsOption) - 1, &settings.stepMilliseconds);
        }
        if (!good) {
            const std::string line = std::string(argument) +
                                     " is not understood (--switches=1 or 2, --scan-seconds=1, 1.5, 2, 3 or 5);"
                                     " switches are off";
            WriteToLog("kipolo", line.c_str());
            return SwitchSettings();
        }
    }
    return settings;
}

void StartSwitchScanning(const SwitchSettings& settings) {
    Settings = settings;
    Playing = settings.mode != SwitchMode::Off;
    if (!Playing) return;
    if (!TickSound) TickSound = NewScreenEffect("data\\audio\\tick.wav", 100);
    LastScreen = nullptr;
    ForgetScreen();
    RealSeen = false;
    MouseTookOver = false;
    Space = SwitchKey{KeySpace};
    Enter = SwitchKey{KeyReturn};
}

void RunSwitchScan() { RunSwitchScanFor(CurrentScreen()); }

void RunSwitchScanFor(const ScreenEntry* screen) {
    if (!Playing) return;
    const uint32_t now = GetMilliseconds();
    const bool newScreen = screen != LastScreen;
    if (newScreen) {
        LastScreen = screen;
        ForgetScreen();
    }
    if (!screen) {
        EndProgramPointer();
        return;
    }
    const bool stepKey = Counts(Space, now);
    const bool chooseKey = Counts(Enter, now);
    bool realChooses = false;
    const bool realPlays = WatchRealMouse(&realChooses);
    if (MouseTookOver) {
        if (!stepKey && !chooseKey) return;
        // The switch takes back what the mouse had: this press only shows the ring.
        MouseTookOver = false;
        RealSeen = false;
        RefreshChoices(screen);
        if (ChoiceCount > 0) SetProgramPointer(Choices[Lit].pressX, Choices[Lit].pressY, false);
        NextStepAt = now + StepInterval();
        return;
    }
    if (realPlays) {
        TakeOver();
        return;
    }

    const bool stageBegins = ChoiceCount == 0;
    // Only Home was left while the screen had nothing to offer (the computer's turn, a
    // tune being played): its choices coming back start the cycle again, so that a
    // child answering at once is not sent home.
    const bool onlyHome = ChoiceCount == 1 && Choices[0].id == HomeId;
    RefreshChoices(screen);
    if (newScreen || stageBegins || (onlyHome && ChoiceCount > 1 && LitId == HomeId)) {
        ShowFirstChoice(now, newScreen);
    }
    if (ChoiceCount == 0) return;

    if (Current.active) {
        ContinueChoosing(now);
        return;
    }
    if (Settings.mode == SwitchMode::TwoSwitches) {
        if (chooseKey) Choose(now);
        else if (stepKey) StepOn(now);
    } else if (stepKey || chooseKey || realChooses) {
        Choose(now);
    } else if (static_cast<int32_t>(now - NextStepAt) >= 0) {
        StepOn(now);
        if (TickSound) TickSound->Play();
    }
    if (Current.active) {
        ContinueChoosing(now);
        return;
    }
    // At rest the pointer waits on the lit choice, so the screen's hover shows it; a
    // lifted piece goes along with the button down.
    SetProgramPointer(Choices[Lit].pressX, Choices[Lit].pressY, Holding);
}

bool IsSwitchScanShown() { return Playing && !MouseTookOver; }

// Over the frame the screen just drew; a screen that changed in this turn shows no
// ring until the scanner has asked it for its choices.
void DrawSwitchHighlight() {
    if (!IsSwitchScanShown() || !LastScreen || LastScreen->frame != CurrentFrameRoutine || ChoiceCount == 0) return;
    const SwitchChoice& choice = Choices[Lit];
    PulseFrame = (PulseFrame + 1) % PulseFrames;
    const float phase = 2.0f * 3.14159265f * static_cast<float>(PulseFrame) / PulseFrames;
    const float breath = std::round(PulseReach * 0.5f * (1.0f - std::cos(phase)));
    const float x1 = choice.x, y1 = choice.y;
    const float x2 = x1 + choice.width, y2 = y1 + choice.height;
    DrawFrame(x1, y1, x2, y2, breath + LightBand + DarkOutside, Dark, DarkOutside + LightBand + DarkInside);
    DrawFrame(x1, y1, x2, y2, breath + LightBand, Light, LightBand);
    if (choice.mark == SwitchMark::None) return;
    const bool left = choice.mark == SwitchMark::TurnLeft;
    const float size = std::fmin(48.0f, 0.7f * std::fmin(choice.width, choice.height));
    const float cx = x1 + choice.width / 2.0f, cy = y1 + choice.height / 2.0f;
    DrawArrow(cx, cy, size, left, 2, Dark);
    DrawArrow(cx, cy, size, left, 0, Light);
}

void StopSwitchScanning() {
    if (Playing) EndProgramPointer();
    Playing = false;
    ReleaseObject(TickSound);
}
