// SliceGame: five animals cut into slice rows that turn like rings; the child assembles the target animal in the middle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/slice/slice_game.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/screen.h"
#include "games/slice/slice_game_local.h"

SliceGameState SliceGame = {
    1, 0, 0, -1, 0.0f, 0, {}, {}, {}, {}, false, NoSliceButton, false,
    0.5f, 0.0, 0.0, 0.0f, 0.0, 0.0f, 0.6f, 1.0f,
};
SliceGameSoundSet SliceGameSounds = {};

namespace {

// Runs a puzzle in which five animal pictures are cut into rows, and each row slides sideways as a
// ring until the middle column shows the target animal. InitSliceGame loads everything and calls
// StartSliceLevel, which resets and shuffles the rows. SliceGameFrame first lets UpdateSlices
// apply the keys and the last on-screen button, then DrawSliceGame draws the result and runs
// UpdateWin, which fades a solved board out and starts the next level. These steps meet in Game,
// where cells[j][k] is the animal shown in column j of row k and column 2 is the middle.
constexpr int AnimalCount = 5;
constexpr int16_t MaxSliceCount = 49;
// A level's number is also its number of rows, so play never goes beyond eight rows.
constexpr int16_t MaxLevel = 8;

// The position in this table is the animal number used in cells and targetAnimal, because Animals
// is filled in the same order.
const char* const AnimalFiles[AnimalCount] = {
    "data\\gfx\\sliceg\\abeille.tga",
    "data\\gfx\\sliceg\\poule.tga",
    "data\\gfx\\sliceg\\oisi.tga",
    "data\\gfx\\sliceg\\hippo.tga",
    "data\\gfx\\sliceg\\canard.tga",
};

struct SliceButton {
    int16_t x, y;  // top left, screen coordinates, and the same place in the panel sheet
};
// Up, down, slide left, slide right; each 45 x 50.
const SliceButton SliceButtons[4] = {
    {213, 248},
    {213, 413},
    {275, 413},
    {320, 413},
};
constexpr int16_t ButtonUp = 0;
constexpr int16_t ButtonDown = 1;
constexpr int16_t ButtonLeft = 2;
constexpr int16_t ButtonRight = 3;

KGraphic* Animals[AnimalCount] = {};
KGraphic* PanelSheet = nullptr;
KGraphic* SideArrow = nullptr;
KGraphic* BackgroundTile = nullptr;
KGraphic* PointerArrow = nullptr;

void DeleteAnimals() {
    // The loop takes references to the pointers so that the null written by ReleaseObject reaches
    // the array.
    for (KGraphic*& animal : Animals) ReleaseObject(animal);
}

int SliceCount() { return static_cast<int>(SliceGame.sliceCount); }

void ShuffleSlices() {
    GameRandom::srand(GetMilliseconds());
    for (int j = 0; j < AnimalCount; ++j) {
        for (int k = 0; k < SliceCount(); ++k) {
            const int r = GameRandom::rand() % AnimalCount;
            std::swap(SliceGame.cells[j][k], SliceGame.cells[r][k]);
        }
    }
    // The pick itself stays in previousTarget, so the next pick still differs from it.
    if (SliceGame.cells[2][0] == SliceGame.targetAnimal) {
        SliceGame.targetAnimal -= 1;
        if (SliceGame.targetAnimal < 0) SliceGame.targetAnimal = AnimalCount - 1;
    }
}

void StartSliceLevel(int16_t count) {
    if (count >= MaxSliceCount) count = MaxSliceCount;
    SliceGame.sliceCount = count;
    SliceGame.selectedSlice = 0;
    const float step = static_cast<float>(1.57 / count);
    float s = 0;
    for (int k = 0; k < count; ++k) {
        if (k > 0) s = s + step;
        SliceGame.sliceOffset[k] = 0;
        SliceGame.sliceVelocity[k] = 0;
        for (int j = 0; j < AnimalCount; ++j) SliceGame.cells[j][k] = static_cast<int16_t>(j);
        SliceGame.sliceDrop[k] = std::sin(s) * 150.0f + 100.0f;
    }
    // The sum wraps as an unsigned 32-bit number before the remainder is taken.
    const uint32_t pick = static_cast<uint32_t>(GameRandom::rand()) + GetMilliseconds();
    SliceGame.targetAnimal = static_cast<int16_t>(pick % AnimalCount);
    if (SliceGame.targetAnimal == SliceGame.previousTarget) {
        SliceGame.targetAnimal += 1;
        if (SliceGame.targetAnimal == AnimalCount) SliceGame.targetAnimal = 0;
    }
    SliceGame.previousTarget = SliceGame.targetAnimal;
    ShuffleSlices();
    SliceGame.winning = false;
}

// Looks at cells only: a row still finishing its slide does not delay the win.
bool IsSliceSolved() {
    for (int k = 0; k < SliceCount(); ++k) {
        if (SliceGame.cells[2][k] != SliceGame.targetAnimal) return false;
    }
    SliceGameSounds.solved->Play();
    return true;
}

void StepRow(int k, bool toTheRight) {
    int16_t old[AnimalCount];
    for (int j = 0; j < AnimalCount; ++j) old[j] = SliceGame.cells[j][k];
    for (int j = 0; j < AnimalCount; ++j) {
        SliceGame.cells[j][k] = toTheRight ? old[(j + 4) % AnimalCount] : old[(j + 1) % AnimalCount];
    }
}

void UpdateSlices(int16_t button) {
    SliceGame.wobblePhase += 0.02;
    if (SliceGame.wobblePhase > 6.28) SliceGame.wobblePhase = 0;
    SliceGame.wobbleAngle = std::sin(SliceGame.wobblePhase) * 20;
    const int pitch = static_cast<int>(Animals[0]->GetWidth()) + 50;
    const int n = SliceCount();

    if (!SliceGame.winning) {
        for (int k = 0; k < n; ++k) {
            SliceGame.sliceDrop[k] -= 6;
            if (SliceGame.sliceDrop[k] <= 0) SliceGame.sliceDrop[k] = 0;
        }
    }
    if (SliceGame.winning) return;

    // Down and Up are tested one after the other: both together beep twice and
    // leave the selection where it was.
    if (!SliceGame.selectLatch) {
        if (button == ButtonDown || IsKeyDown(KeyDown)) {
            SliceGameSounds.beep->Play();
            SliceGame.selectedSlice += 1;
            SliceGame.selectLatch = true;
        }
        if (button == ButtonUp || IsKeyDown(KeyUp)) {
            SliceGameSounds.beep->Play();
            SliceGame.selectedSlice -= 1;
            SliceGame.selectLatch = true;
        }
    }
    if (SliceGame.selectLatch && !IsKeyDown(KeyDown) && !IsKeyDown(KeyUp) && button == NoSliceButton) {
        SliceGame.selectLatch = false;
    }
    if (SliceGame.selectedSlice < 0) SliceGame.selectedSlice = n - 1;
    if (SliceGame.selectedSlice >= n) SliceGame.selectedSlice = 0;

    // Right then Left: both together play the slide twice and the row goes left.
    int32_t& velocity = SliceGame.sliceVelocity[SliceGame.selectedSlice];
    if (velocity == 0) {
        if (button == ButtonRight || IsKeyDown(KeyRight)) {
            velocity = 8;
            SliceGameSounds.slide->Play();
        }
        if (button == ButtonLeft || IsKeyDown(KeyLeft)) {
            SliceGameSounds.slide->Play();
            velocity = -8;
        }
    }

    // When the pitch is not a multiple of 8 the last frame overshoots; the row
    // then snaps back by less than 8 units.
    for (int k = 0; k < n; ++k) {
        SliceGame.sliceOffset[k] += SliceGame.sliceVelocity[k];
        if (std::abs(SliceGame.sliceOffset[k]) >= pitch) {
            StepRow(k, SliceGame.sliceOffset[k] > 0);
            SliceGame.sliceOffset[k] = 0;
            SliceGame.sliceVelocity[k] = 0;
        }
    }
}

// The slice rows, the rails, the selection band and the side arrows, in board
// coordinates: the caller has set the board zoom about the screen centre.
void DrawBoard() {
    const float W = Animals[0]->GetWidth();
    const float H = Animals[0]->GetHeight();
    const int n = SliceCount();
    const float P = H / SliceGame.sliceCount;
    const int u = static_cast<int>(P);
    const int g = static_cast<int>(W) + 50;

    const float R = SliceGame.selectedSlice * P + 340;
    FillRect(-340, R + 1, 980, R + P - 1, 1, 0, 0, 0.3f);
    for (int i = 0; i <= n; ++i) {
        FillRect(-340, 340 + i * P, 970, 340 + i * P + 2, 1, 1, 1, 1);
    }

    const int fall = SliceGame.winning ? static_cast<int>((1 - SliceGame.fadeAlpha) * 100) : 0;
    for (int j = 0; j < AnimalCount; ++j) {
        const int restX = 320 - static_cast<int>(W / 2) - 2 * g + j * g;
        for (int k = 0; k < n; ++k) {
            const int x = restX + SliceGame.sliceOffset[k];
            const int y = static_cast<int>(340 + k * u + SliceGame.sliceDrop[k] + fall);
            float alpha;
            if (SliceGame.winning) {
                alpha = SliceGame.fadeAlpha;
            } else {
                const float d = SliceGame.sliceDrop[k];
                if (d < 150) {
                    float q = d / 150;
                    if (q < 0) q = 0;
                    if (q > 1) q = 1;
                    alpha = 1 - q;
                } else {
                    alpha = 0;
                }
            }
            SetDrawColor(1, 1, 1, alpha);
            KGraphic* picture = Animals[SliceGame.cells[j][k]];
            const float top = k * P;
            const float bottom = (k + 1) * P;
            // A row sliding off one end shows again at the other.
            if (j == 0 && x < 0) {
                picture->DrawPartBlended(0, top, W, bottom, static_cast<int16_t>(x + 5 * g),
                                         static_cast<int16_t>(y));
            }
            if (j == 4 && x + static_cast<int>(W) >= 640) {
                picture->DrawPartBlended(0, top, W, bottom, static_cast<int16_t>(x - 5 * g),
                                         static_cast<int16_t>(y));
            }
            picture->DrawPartBlended(0, top, W, bottom, static_cast<int16_t>(x),
                                     static_cast<int16_t>(y));
        }
    }
    SetDrawColor(1, 1, 1, 1);

    SliceGame.arrowPhase += 0.05;
    if (SliceGame.arrowPhase > 6.28) SliceGame.arrowPhase = 0;
    const float Wa = SideArrow->GetWidth();
    const float Ha = SideArrow->GetHeight();
    const int ay = static_cast<int>(SliceGame.selectedSlice * P + 340 + P / 2) - static_cast<int>(Ha) / 2;
    const double swing = std::sin(SliceGame.arrowPhase) * 16;
    SideArrow->DrawPartBlended(0, 0, Wa, Ha, static_cast<int16_t>(static_cast<int>(swing + 180)),
                               static_cast<int16_t>(ay));
    SideArrow->DrawPartBlended(0, 0, Wa, Ha, static_cast<int16_t>(static_cast<int>(396 - swing)),
                               static_cast<int16_t>(ay), MirrorX);
}

// Returns the on-screen button pressed in this frame, or NoSliceButton.
int16_t DrawButtons() {
    SliceGame.buttonPulse += 0.1f;
    if (SliceGame.buttonPulse > 6.28f) SliceGame.buttonPulse = 0;
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool down = IsMouseButtonDown();
    int16_t result = NoSliceButton;
    for (int16_t b = 0; b < 4; ++b) {
        const int16_t X = SliceButtons[b].x;
        const int16_t Y = SliceButtons[b].y;
        if (X < mx && mx < X + 45 && Y < my && my < Y + 50) {
            const float zoom = static_cast<float>(std::cos(SliceGame.buttonPulse) * 0.1 + 1);
            PanelSheet->DrawPartTransformed(X, Y, X + 45, Y + 50, X, Y, 0, zoom, 1);
            if (down) result = b;
        } else {
            PanelSheet->DrawPartBlended(X, Y, X + 45, Y + 50, X, Y);
        }
    }
    return result;
}

void UpdateWin() {
    if (!SliceGame.winning) {
        SliceGame.winning = IsSliceSolved();
        SliceGame.targetZoom -= 0.02f;
        if (SliceGame.targetZoom <= 0.6f) SliceGame.targetZoom = 0.6f;
        SliceGame.fadeAlpha += 0.01f;
        if (SliceGame.fadeAlpha >= 1) SliceGame.fadeAlpha = 1;
    }
    // Not an else: the frame that finds the puzzle solved already takes the first
    // step of the win animation.
    if (SliceGame.winning) {
        SliceGame.targetZoom += 0.005f;
        SliceGame.fadeAlpha -= 0.01f;
        if (SliceGame.fadeAlpha <= 0) {
            SliceGame.winning = false;
            SliceGame.winsAtLevel += 1;
            if (SliceGame.winsAtLevel == 3) {
                SliceGame.winsAtLevel = 0;
                SliceGame.level += 1;
                if (SliceGame.level > MaxLevel) SliceGame.level = MaxLevel;
            }
            StartSliceLevel(SliceGame.level);
            SliceGame.fadeAlpha = 0;
        }
    }
}

// Draws the frame and runs the win logic; returns the pressed on-screen button.
int16_t DrawSliceGame() {
    if (!PanelSheet) return NoSliceButton;

    SliceGame.backgroundAngle += 0.2f;
    if (SliceGame.backgroundAngle >= 360) SliceGame.backgroundAngle = 0;
    BackgroundTile->DrawRotated(-300, -300, 1024, 1024, 2.0f, SliceGame.backgroundAngle);
    ResetView();
    PanelSheet->DrawPartBlended(0, 0, 200, 240, 0, 0);
    PanelSheet->DrawPartBlended(270, 20, 540, 280, 270, 20);

    TranslateView(320, 240);
    ScaleView(SliceGame.boardZoom, SliceGame.boardZoom);
    TranslateView(-320, -240);
    DrawBoard();
    ResetView();

    const int16_t result = DrawButtons();
    PointerArrow->DrawPartBlended(0, 0, PointerArrow->GetWidth(), PointerArrow->GetHeight(), 280,
                                  185, MirrorX);
    KGraphic* target = Animals[SliceGame.targetAnimal];
    target->DrawPartTransformed(0, 0, Animals[0]->GetWidth(), Animals[0]->GetHeight(), 295, 40,
                                static_cast<float>(SliceGame.wobbleAngle), SliceGame.targetZoom,
                                SliceGame.fadeAlpha);
    UpdateWin();
    ResetView();
    return result;
}

// Creates the screen's objects and starts its music; false when an essential picture
// failed to load.
bool LoadSliceGame() {
    SliceGameSounds.slide = NewScreenEffect("data\\audio\\slide.ogg", 5);
    SliceGameSounds.slide->SetVolume(60);
    SliceGameSounds.solved = NewScreenEffect("data\\audio\\bonslide.ogg", 200);
    SliceGameSounds.solved->SetVolume(40);
    SliceGameSounds.beep = NewScreenEffect("data\\audio\\beepslide.ogg", 200);
    SliceGameSounds.beep->SetVolume(50);

    PanelSheet = new KGraphic;
    SideArrow = new KGraphic;
    BackgroundTile = new KGraphic;
    PointerArrow = new KGraphic;
    BackgroundTile->SetRepeat(true);
    BackgroundTile->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\backslice.tga"));
    PointerArrow->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\musicfleche.tga"));
    if (!PanelSheet->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\slicemenu.tga"))) return false;
    if (!SideArrow->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\arrow.tga"))) return false;

    StartScreenMusic("data\\audio\\ingame01.ogg", 60);

    for (int i = 0; i < AnimalCount; ++i) {
        Animals[i] = new KGraphic;
        if (!Animals[i]->LoadPicture(ResolveDataPath(AnimalFiles[i]))) {
            ReportError(N_("Missing file"), N_("Missing animals graphics"));
            return false;
        }
    }
    return true;
}

void LeaveSliceGame() {
    ReleaseSliceGame();
    SliceGame.lastButton = NoSliceButton;
}

void RestartSliceGame() {
    SliceGame.level = 1;
    SliceGame.winsAtLevel = 0;
    SliceGame.lastButton = NoSliceButton;
    StartSliceLevel(1);
}

}  // namespace

void InitSliceGame() {
    if (!LoadOrReturnToMenu(LoadSliceGame, ReleaseSliceGame)) return;
    StartSliceLevel(SliceGame.level);
    CurrentFrameRoutine = SliceGameFrame;
}

// A click acts one frame after it is seen: the button drawn pressed in this frame
// is handed to the next frame's update.
void SliceGameFrame() {
    UpdateSlices(SliceGame.lastButton);
    SliceGame.lastButton = DrawSliceGame();
    // F4 also after Escape: the next visit then starts again at level 1.
    AnswerEscapeAndF4(LeaveSliceGame, RestartSliceGame, AfterEscape::RestartToo);
}

void ReleaseSliceGame() {
    ReleaseObject(ScreenMusic);
    ReleaseObject(BackgroundTile);
    ReleaseObject(SliceGameSounds.beep);
    ReleaseObject(SliceGameSounds.slide);
    ReleaseObject(PanelSheet);
    ReleaseObject(SideArrow);
    ReleaseObject(SliceGameSounds.solved);
    ReleaseObject(PointerArrow);
    DeleteAnimals();
}

// Stage 0 offers the rows, each reached by as many clicks on the up or down button as
// take the selection there (the shorter way round, since the selection wraps); the row
// already selected takes one click on itself, which the game ignores. Stage 1 offers
// the selected row's two turns, pressed on the slide buttons. Each click holds the
// button for several frames: the latch lets it step the selection only once.
int SliceGameSwitchChoices(int stage, SwitchChoice* choices, int capacity) {
    if (SliceGame.winning || !Animals[0]) return 0;
    const int n = SliceCount();
    const float W = Animals[0]->GetWidth();
    const float P = Animals[0]->GetHeight() / SliceGame.sliceCount;
    const int g = static_cast<int>(W) + 50;
    // The rows at rest, from the left edge of position 0 to the right edge of position 4,
    // shown under the board zoom about the screen centre.
    const auto onScreenX = [](float bx) { return 320 + (bx - 320) * SliceGame.boardZoom; };
    const auto onScreenY = [](float by) { return 240 + (by - 240) * SliceGame.boardZoom; };
    const float boardLeft = static_cast<float>(320 - static_cast<int>(W / 2) - 2 * g);
    const int16_t left = static_cast<int16_t>(onScreenX(boardLeft));
    const int16_t right = static_cast<int16_t>(onScreenX(boardLeft + 4 * g + W));
    const auto rowTop = [&](int k) { return static_cast<int16_t>(onScreenY(340 + k * P)); };
    const auto rowHeight = [&](int k) { return static_cast<int16_t>(rowTop(k + 1) - rowTop(k)); };
    const auto buttonX = [](int16_t b) { return SliceButtons[b].x + 45 / 2; };
    const auto buttonY = [](int16_t b) { return SliceButtons[b].y + 50 / 2; };

    int count = 0;
    if (stage == 0) {
        for (int k = 0; k < n && count < capacity; ++k) {
            const int down = (k - SliceGame.selectedSlice + n) % n;
            const int up = (SliceGame.selectedSlice - k + n) % n;
            const int16_t button = down <= up ? ButtonDown : ButtonUp;
            // The row already selected takes one click on itself, which the game ignores.
            SwitchChoice choice = down == 0 ? ClickChoice(left, rowTop(k), right - left, rowHeight(k), 320,
                                                          rowTop(k) + rowHeight(k) / 2, k)
                                            : ClickChoice(left, rowTop(k), right - left, rowHeight(k),
                                                          buttonX(button), buttonY(button), k);
            if (down != 0) choice.clicks = static_cast<uint8_t>(down <= up ? down : up);
            choice.nextStage = 1;
            count = AppendSwitchChoice(choices, count, capacity, choice);
        }
        return count;
    }

    // Two rings at the two ends of the selected row, tall enough for their arrows.
    constexpr int16_t TurnRingSize = 40;
    const int k = SliceGame.selectedSlice;
    const int16_t middle = static_cast<int16_t>(rowTop(k) + rowHeight(k) / 2);
    const struct {
        SwitchMark mark;
        int16_t button;
        int16_t x;
    } turns[2] = {
        {SwitchMark::TurnLeft, ButtonLeft, left},
        {SwitchMark::TurnRight, ButtonRight, static_cast<int16_t>(right - TurnRingSize)},
    };
    for (const auto& turn : turns) {
        SwitchChoice choice = ClickChoice(turn.x, middle - TurnRingSize / 2, TurnRingSize, TurnRingSize,
                                          buttonX(turn.button), buttonY(turn.button), count);
        choice.mark = turn.mark;
        count = AppendSwitchChoice(choices, count, capacity, choice);
    }
    return count;
}
