// TaquinGame: the 3 x 3 sliding-tile puzzle, dealt again with more shuffling after each win.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/taquin/taquin_game.h"

#include <utility>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/screen.h"
#include "games/taquin/taquin_game_local.h"

namespace {

constexpr int16_t BoardX = 270;
constexpr int16_t BoardY = 90;
constexpr int32_t WinFrames = 100;

TaquinGameState state = {};

KGraphic* puzzlePicture = nullptr;
KGraphic* winPicture = nullptr;
KGraphic* backgroundPicture = nullptr;
KGraphic* panelPicture = nullptr;
// Taquin keeps its own music object and plays it whatever the start dialog chose.
SoundSample* taquinMusic = nullptr;
SoundSample* slideSound = nullptr;
SoundSample* winSound = nullptr;

int16_t CellWidth() { return static_cast<int16_t>(puzzlePicture->GetWidth() / 3); }
int16_t CellHeight() { return static_cast<int16_t>(puzzlePicture->GetHeight() / 3); }

bool AnySlideRunning() {
    for (const TaquinSlot& slot : state.slots) {
        if (slot.stepX != 0 || slot.stepY != 0) return true;
    }
    return false;
}

// Moves the piece of slot from into the blank slot to. Animated, the piece starts
// where it was and travels one pixel per step towards its new slot.
void SlideTaquinPiece(int16_t from, int16_t to, bool animate) {
    if (!state.shuffling) slideSound->Play();
    TaquinSlot& a = state.slots[from];
    TaquinSlot& b = state.slots[to];
    std::swap(a.piece, b.piece);
    std::swap(a.sourceX, b.sourceX);
    std::swap(a.sourceY, b.sourceY);
    if (!animate) return;
    if (a.drawX > b.drawX) {
        b.stepX = -1;
    } else if (a.drawX < b.drawX) {
        b.stepX = 1;
    }
    if (a.drawY > b.drawY) {
        b.stepY = -1;
    } else if (a.drawY < b.drawY) {
        b.stepY = 1;
    }
    b.drawX = static_cast<int16_t>(a.drawX + b.stepX);
    b.drawY = static_cast<int16_t>(a.drawY + b.stepY);
}

void ClickTaquinSlot(int16_t slot, bool animate) {
    if (AnySlideRunning()) return;
    if (state.slots[slot].piece == TaquinBlank) return;
    const int16_t column = slot % 3;
    const int16_t row = slot / 3;
    const int16_t neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : neighbours) {
        const int16_t c = static_cast<int16_t>(column + d[0]);
        const int16_t r = static_cast<int16_t>(row + d[1]);
        if (c < 0 || c > 2 || r < 0 || r > 2) continue;
        const int16_t neighbour = static_cast<int16_t>(3 * r + c);
        if (state.slots[neighbour].piece == TaquinBlank) {
            SlideTaquinPiece(slot, neighbour, animate);
            return;
        }
    }
}

// Slot 8 is not looked at: with slots 0 to 7 in place it can only hold the blank.
bool IsTaquinSolved() {
    for (int16_t s = 0; s < TaquinSlotCount - 1; ++s) {
        const TaquinSlot& slot = state.slots[s];
        if (slot.stepX != 0 || slot.stepY != 0 || slot.piece != s) return false;
    }
    return true;
}

void NewTaquinBoard() {
    GameRandom::srand(GetMilliseconds());
    const int16_t cellWidth = CellWidth();
    const int16_t cellHeight = CellHeight();
    for (int16_t s = 0; s < TaquinSlotCount; ++s) {
        const int16_t column = s % 3;
        const int16_t row = s / 3;
        TaquinSlot& slot = state.slots[s];
        slot.piece = s;
        slot.sourceX = static_cast<int16_t>(column * cellWidth);
        slot.sourceY = static_cast<int16_t>(row * cellHeight);
        slot.drawX = static_cast<int16_t>(BoardX + column * cellWidth);
        slot.drawY = static_cast<int16_t>(BoardY + row * cellHeight);
        slot.stepX = 0;
        slot.stepY = 0;
    }
    state.shuffleCount += 4;
    state.shuffling = true;
    for (int32_t i = 0; i < state.shuffleCount - 1; ++i) {
        ClickTaquinSlot(static_cast<int16_t>(GameRandom::rand() % 9), false);
    }
    // A solved board has its blank in slot 8, so piece 7 can always move into it.
    if (IsTaquinSolved()) ClickTaquinSlot(7, false);
    state.shuffling = false;
}

// A piece stops on the first grid line it reaches, the home of its new slot.
void AnimateSlides() {
    const int16_t cellWidth = CellWidth();
    const int16_t cellHeight = CellHeight();
    for (int pass = 0; pass < 3; ++pass) {
        for (TaquinSlot& slot : state.slots) {
            if (slot.stepX != 0) {
                slot.drawX = static_cast<int16_t>(slot.drawX + slot.stepX);
                if ((slot.drawX - BoardX) % cellWidth == 0) slot.stepX = 0;
            }
            if (slot.stepY != 0) {
                slot.drawY = static_cast<int16_t>(slot.drawY + slot.stepY);
                if ((slot.drawY - BoardY) % cellHeight == 0) slot.stepY = 0;
            }
        }
    }
}

void StartWinWhenSolved() {
    if (IsTaquinSolved() && state.winTimer == 0) {
        state.winTimer = WinFrames;
        winSound->Play();
        state.winAngle = 0.0f;
        state.winShrink = 1.0f;
        state.winAlpha = 1.0f;
    }
    if (state.winTimer > 0) {
        state.winShrink -= 0.004f;
        state.winAlpha -= 0.009f;
        state.winTimer -= 1;
        if (state.winTimer <= 0) NewTaquinBoard();
    }
}

// While the win runs, the win picture is drawn once, at the first slot that holds a
// piece, instead of the board; otherwise each piece is drawn and takes the click.
void DrawBoard(bool button, int16_t mx, int16_t my) {
    const float w = puzzlePicture->GetWidth() / 3;
    const float h = puzzlePicture->GetHeight() / 3;
    for (int16_t s = 0; s < TaquinSlotCount; ++s) {
        const TaquinSlot& slot = state.slots[s];
        if (slot.piece == TaquinBlank) continue;
        const int16_t x = slot.drawX;
        const int16_t y = slot.drawY;
        if (state.winTimer > 0) {
            winPicture->DrawPartTransformed(0, 0, winPicture->GetWidth(),
                                            winPicture->GetHeight(), x, y, state.winAngle,
                                            2.0f - state.winShrink, state.winAlpha);
            return;
        }
        puzzlePicture->DrawPartBlended(slot.sourceX, slot.sourceY, slot.sourceX + w,
                                       slot.sourceY + h, x, y);
        if (button && x < mx && mx < static_cast<int>(x + w) && y < my &&
            my < static_cast<int>(y + h)) {
            ClickTaquinSlot(s, true);
        }
    }
}

}  // namespace

bool InitTaquinGame() {
    panelPicture = new KGraphic();
    winPicture = new KGraphic();
    puzzlePicture = new KGraphic();
    backgroundPicture = new KGraphic();
    backgroundPicture->SetRepeat(true);
    panelPicture->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\slicemenu.tga"));
    backgroundPicture->LoadPicture(ResolveDataPath("data\\gfx\\backstars.tga"));
    puzzlePicture->LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1.tga"));
    winPicture->LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1win.tga"));

    taquinMusic = new SoundSample();
    slideSound = new SoundSample();
    winSound = new SoundSample();
    taquinMusic->OpenMusic(ResolveDataPath("data\\audio\\ingame03.ogg"));
    taquinMusic->PlayMusic(true);
    taquinMusic->SetVolume(60);
    slideSound->LoadSample(ResolveDataPath("data\\audio\\slide.ogg"), 200, false, 1);
    slideSound->SetVolume(40);
    winSound->LoadSample(ResolveDataPath("data\\audio\\memorygagne.ogg"), 200, false, 1);
    winSound->SetVolume(70);

    NewTaquinBoard();
    CurrentFrameRoutine = TaquinGameFrame;
    return true;
}

void TaquinGameFrame() {
    state.backgroundAngle += 0.1f;
    if (state.backgroundAngle > 360.0f) state.backgroundAngle = 0.0f;
    ResetView();
    backgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, state.backgroundAngle);
    panelPicture->DrawPartBlended(0, 0, 200, 250, 0, 0);

    if (IsKeyDown(KeyEscape)) {
        ReleaseTaquinGame();
        ReturnToMenu();
        return;
    }
    if (IsKeyDown(KeyF4)) {
        state.shuffleCount = 0;
        NewTaquinBoard();
        return;
    }

    const bool button = IsMouseButtonDown();
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    StartWinWhenSolved();
    AnimateSlides();
    DrawBoard(button, mx, my);
}

void ReleaseTaquinGame() {
    ReleaseObject(puzzlePicture);
    ReleaseObject(backgroundPicture);
    ReleaseObject(taquinMusic);
    ReleaseObject(slideSound);
    ReleaseObject(winSound);
    ReleaseObject(panelPicture);
    ReleaseObject(winPicture);
}

const TaquinGameState& ReadTaquinGameState() { return state; }

TaquinGameSounds ReadTaquinGameSounds() { return {slideSound, winSound, taquinMusic}; }
