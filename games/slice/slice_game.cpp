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

namespace {

constexpr int AnimalCount = 5;
constexpr int16_t MaxSliceCount = 49;
constexpr int16_t MaxLevel = 8;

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
constexpr int16_t NoButton = -1;

KGraphic* Animals[AnimalCount] = {};
KGraphic* PanelSheet = nullptr;
KGraphic* SideArrow = nullptr;
KGraphic* BackgroundTile = nullptr;
KGraphic* PointerArrow = nullptr;
SoundSample* SlideSound = nullptr;
SoundSample* SolvedSound = nullptr;
SoundSample* BeepSound = nullptr;

SliceGameState Game = {
    1, 0, 0, -1, 0.0f, 0, {}, {}, {}, {}, false, NoButton, false,
    0.5f, 0.0, 0.0, 0.0f, 0.0, 0.0f, 0.6f, 1.0f,
};

void DeleteAnimals() {
    for (KGraphic*& animal : Animals) ReleaseObject(animal);
}

int SliceCount() { return static_cast<int>(Game.sliceCount); }

void ShuffleSlices() {
    GameRandom::srand(GetMilliseconds());
    for (int j = 0; j < AnimalCount; ++j) {
        for (int k = 0; k < SliceCount(); ++k) {
            const int r = GameRandom::rand() % AnimalCount;
            std::swap(Game.cells[j][k], Game.cells[r][k]);
        }
    }
    // The pick itself stays in previousTarget, so the next pick still differs from it.
    if (Game.cells[2][0] == Game.targetAnimal) {
        Game.targetAnimal -= 1;
        if (Game.targetAnimal < 0) Game.targetAnimal = AnimalCount - 1;
    }
}

void StartSliceLevel(int16_t count) {
    if (count >= MaxSliceCount) count = MaxSliceCount;
    Game.sliceCount = count;
    Game.selectedSlice = 0;
    const float step = static_cast<float>(1.57 / count);
    float s = 0;
    for (int k = 0; k < count; ++k) {
        if (k > 0) s = s + step;
        Game.sliceOffset[k] = 0;
        Game.sliceVelocity[k] = 0;
        for (int j = 0; j < AnimalCount; ++j) Game.cells[j][k] = static_cast<int16_t>(j);
        Game.sliceDrop[k] = std::sin(s) * 150.0f + 100.0f;
    }
    // The sum wraps as an unsigned 32-bit number before the remainder is taken.
    const uint32_t pick = static_cast<uint32_t>(GameRandom::rand()) + GetMilliseconds();
    Game.targetAnimal = static_cast<int16_t>(pick % AnimalCount);
    if (Game.targetAnimal == Game.previousTarget) {
        Game.targetAnimal += 1;
        if (Game.targetAnimal == AnimalCount) Game.targetAnimal = 0;
    }
    Game.previousTarget = Game.targetAnimal;
    ShuffleSlices();
    Game.winning = false;
}

// Looks at cells only: a row still finishing its slide does not delay the win.
bool IsSliceSolved() {
    for (int k = 0; k < SliceCount(); ++k) {
        if (Game.cells[2][k] != Game.targetAnimal) return false;
    }
    SolvedSound->Play();
    return true;
}

void StepRow(int k, bool toTheRight) {
    int16_t old[AnimalCount];
    for (int j = 0; j < AnimalCount; ++j) old[j] = Game.cells[j][k];
    for (int j = 0; j < AnimalCount; ++j) {
        Game.cells[j][k] = toTheRight ? old[(j + 4) % AnimalCount] : old[(j + 1) % AnimalCount];
    }
}

void UpdateSlices(int16_t button) {
    Game.wobblePhase += 0.02;
    if (Game.wobblePhase > 6.28) Game.wobblePhase = 0;
    Game.wobbleAngle = std::sin(Game.wobblePhase) * 20;
    const int pitch = static_cast<int>(Animals[0]->GetWidth()) + 50;
    const int n = SliceCount();

    if (!Game.winning) {
        for (int k = 0; k < n; ++k) {
            Game.sliceDrop[k] -= 6;
            if (Game.sliceDrop[k] <= 0) Game.sliceDrop[k] = 0;
        }
    }
    if (Game.winning) return;

    // Down and Up are tested one after the other: both together beep twice and
    // leave the selection where it was.
    if (!Game.selectLatch) {
        if (button == ButtonDown || IsKeyDown(KeyDown)) {
            BeepSound->Play();
            Game.selectedSlice += 1;
            Game.selectLatch = true;
        }
        if (button == ButtonUp || IsKeyDown(KeyUp)) {
            BeepSound->Play();
            Game.selectedSlice -= 1;
            Game.selectLatch = true;
        }
    }
    if (Game.selectLatch && !IsKeyDown(KeyDown) && !IsKeyDown(KeyUp) && button == NoButton) {
        Game.selectLatch = false;
    }
    if (Game.selectedSlice < 0) Game.selectedSlice = n - 1;
    if (Game.selectedSlice >= n) Game.selectedSlice = 0;

    // Right then Left: both together play the slide twice and the row goes left.
    int32_t& velocity = Game.sliceVelocity[Game.selectedSlice];
    if (velocity == 0) {
        if (button == ButtonRight || IsKeyDown(KeyRight)) {
            velocity = 8;
            SlideSound->Play();
        }
        if (button == ButtonLeft || IsKeyDown(KeyLeft)) {
            SlideSound->Play();
            velocity = -8;
        }
    }

    // When the pitch is not a multiple of 8 the last frame overshoots; the row
    // then snaps back by less than 8 units.
    for (int k = 0; k < n; ++k) {
        Game.sliceOffset[k] += Game.sliceVelocity[k];
        if (std::abs(Game.sliceOffset[k]) >= pitch) {
            StepRow(k, Game.sliceOffset[k] > 0);
            Game.sliceOffset[k] = 0;
            Game.sliceVelocity[k] = 0;
        }
    }
}

// The slice rows, the rails, the selection band and the side arrows, in board
// coordinates: the caller has set the board zoom about the screen centre.
void DrawBoard() {
    const float W = Animals[0]->GetWidth();
    const float H = Animals[0]->GetHeight();
    const int n = SliceCount();
    const float P = H / Game.sliceCount;
    const int u = static_cast<int>(P);
    const int g = static_cast<int>(W) + 50;

    const float R = Game.selectedSlice * P + 340;
    FillRect(-340, R + 1, 980, R + P - 1, 1, 0, 0, 0.3f);
    for (int i = 0; i <= n; ++i) {
        FillRect(-340, 340 + i * P, 970, 340 + i * P + 2, 1, 1, 1, 1);
    }

    const int fall = Game.winning ? static_cast<int>((1 - Game.fadeAlpha) * 100) : 0;
    for (int j = 0; j < AnimalCount; ++j) {
        const int restX = 320 - static_cast<int>(W / 2) - 2 * g + j * g;
        for (int k = 0; k < n; ++k) {
            const int x = restX + Game.sliceOffset[k];
            const int y = static_cast<int>(340 + k * u + Game.sliceDrop[k] + fall);
            float alpha;
            if (Game.winning) {
                alpha = Game.fadeAlpha;
            } else {
                const float d = Game.sliceDrop[k];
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
            KGraphic* picture = Animals[Game.cells[j][k]];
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

    Game.arrowPhase += 0.05;
    if (Game.arrowPhase > 6.28) Game.arrowPhase = 0;
    const float Wa = SideArrow->GetWidth();
    const float Ha = SideArrow->GetHeight();
    const int ay = static_cast<int>(Game.selectedSlice * P + 340 + P / 2) - static_cast<int>(Ha) / 2;
    const double swing = std::sin(Game.arrowPhase) * 16;
    SideArrow->DrawPartBlended(0, 0, Wa, Ha, static_cast<int16_t>(static_cast<int>(swing + 180)),
                               static_cast<int16_t>(ay));
    SideArrow->DrawPartBlended(0, 0, Wa, Ha, static_cast<int16_t>(static_cast<int>(396 - swing)),
                               static_cast<int16_t>(ay), MirrorX);
}

// Returns the on-screen button pressed in this frame, or NoButton.
int16_t DrawButtons() {
    Game.buttonPulse += 0.1f;
    if (Game.buttonPulse > 6.28f) Game.buttonPulse = 0;
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool down = IsMouseButtonDown();
    int16_t result = NoButton;
    for (int16_t b = 0; b < 4; ++b) {
        const int16_t X = SliceButtons[b].x;
        const int16_t Y = SliceButtons[b].y;
        if (X < mx && mx < X + 45 && Y < my && my < Y + 50) {
            const float zoom = static_cast<float>(std::cos(Game.buttonPulse) * 0.1 + 1);
            PanelSheet->DrawPartTransformed(X, Y, X + 45, Y + 50, X, Y, 0, zoom, 1);
            if (down) result = b;
        } else {
            PanelSheet->DrawPartBlended(X, Y, X + 45, Y + 50, X, Y);
        }
    }
    return result;
}

void UpdateWin() {
    if (!Game.winning) {
        Game.winning = IsSliceSolved();
        Game.targetZoom -= 0.02f;
        if (Game.targetZoom <= 0.6f) Game.targetZoom = 0.6f;
        Game.fadeAlpha += 0.01f;
        if (Game.fadeAlpha >= 1) Game.fadeAlpha = 1;
    }
    // Not an else: the frame that finds the puzzle solved already takes the first
    // step of the win animation.
    if (Game.winning) {
        Game.targetZoom += 0.005f;
        Game.fadeAlpha -= 0.01f;
        if (Game.fadeAlpha <= 0) {
            Game.winning = false;
            Game.winsAtLevel += 1;
            if (Game.winsAtLevel == 3) {
                Game.winsAtLevel = 0;
                Game.level += 1;
                if (Game.level > MaxLevel) Game.level = MaxLevel;
            }
            StartSliceLevel(Game.level);
            Game.fadeAlpha = 0;
        }
    }
}

// Draws the frame and runs the win logic; returns the pressed on-screen button.
int16_t DrawSliceGame() {
    if (!PanelSheet) return NoButton;

    Game.backgroundAngle += 0.2f;
    if (Game.backgroundAngle >= 360) Game.backgroundAngle = 0;
    BackgroundTile->DrawRotated(-300, -300, 1024, 1024, 2.0f, Game.backgroundAngle);
    ResetView();
    PanelSheet->DrawPartBlended(0, 0, 200, 240, 0, 0);
    PanelSheet->DrawPartBlended(270, 20, 540, 280, 270, 20);

    TranslateView(320, 240);
    ScaleView(Game.boardZoom, Game.boardZoom);
    TranslateView(-320, -240);
    DrawBoard();
    ResetView();

    const int16_t result = DrawButtons();
    PointerArrow->DrawPartBlended(0, 0, PointerArrow->GetWidth(), PointerArrow->GetHeight(), 280,
                                  185, MirrorX);
    KGraphic* target = Animals[Game.targetAnimal];
    target->DrawPartTransformed(0, 0, Animals[0]->GetWidth(), Animals[0]->GetHeight(), 295, 40,
                                static_cast<float>(Game.wobbleAngle), Game.targetZoom,
                                Game.fadeAlpha);
    UpdateWin();
    ResetView();
    return result;
}

}  // namespace

const SliceGameState& ReadSliceGameState() { return Game; }

bool InitSliceGame() {
    SlideSound = NewScreenEffect("data\\audio\\slide.ogg", 5);
    SlideSound->SetVolume(60);
    SolvedSound = NewScreenEffect("data\\audio\\bonslide.ogg", 200);
    SolvedSound->SetVolume(40);
    BeepSound = NewScreenEffect("data\\audio\\beepslide.ogg", 200);
    BeepSound->SetVolume(50);

    PanelSheet = new KGraphic;
    SideArrow = new KGraphic;
    BackgroundTile = new KGraphic;
    PointerArrow = new KGraphic;
    BackgroundTile->SetRepeat(true);
    BackgroundTile->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\backslice.tga"));
    PointerArrow->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\musicfleche.tga"));
    if (!PanelSheet->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\slicemenu.tga"))) {
        return false;
    }
    if (!SideArrow->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\arrow.tga"))) {
        ReleaseObject(PanelSheet);
        return false;
    }

    StartScreenMusic("data\\audio\\ingame01.ogg", 60);

    for (int i = 0; i < AnimalCount; ++i) {
        Animals[i] = new KGraphic;
        if (!Animals[i]->LoadPicture(ResolveDataPath(AnimalFiles[i]))) {
            ReportError(N_("Missing file"), N_("Missing animals graphics"));
            DeleteAnimals();
            return false;
        }
    }

    StartSliceLevel(Game.level);
    CurrentFrameRoutine = SliceGameFrame;
    return true;
}

// A click acts one frame after it is seen: the button drawn pressed in this frame
// is handed to the next frame's update.
void SliceGameFrame() {
    UpdateSlices(Game.lastButton);
    Game.lastButton = DrawSliceGame();
    if (IsKeyDown(KeyEscape)) {
        ReleaseSliceGame();
        Game.lastButton = NoButton;
        ReturnToMenu();
    }
    // Also after Escape: the next visit then starts again at level 1.
    if (IsKeyDown(KeyF4)) {
        Game.level = 1;
        Game.winsAtLevel = 0;
        Game.lastButton = NoButton;
        StartSliceLevel(1);
    }
}

void ReleaseSliceGame() {
    ReleaseObject(ScreenMusic);
    ReleaseObject(BackgroundTile);
    ReleaseObject(BeepSound);
    ReleaseObject(SlideSound);
    ReleaseObject(PanelSheet);
    ReleaseObject(SideArrow);
    ReleaseObject(SolvedSound);
    ReleaseObject(PointerArrow);
    DeleteAnimals();
}
