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

// Plays the board as nine fixed slots: a move swaps the piece number and its source corner with
// those of the blank slot, while a resting slot's draw position stays its home on screen.
// InitTaquinGame loads the pictures and sounds, deals a board and installs TaquinGameFrame. Each
// frame then answers Escape and F4, checks for a win, advances the slide and draws the board,
// which also takes the mouse click. The shuffle and the child's clicks both go through
// ClickTaquinSlot, so both obey the same move rules. ReleaseTaquinGame deletes the loaded objects
// but leaves TaquinGame alone, so shuffleCount carries over to the next visit.
TaquinGameState TaquinGame = {};
TaquinGameSoundSet TaquinGameSounds = {};

namespace {

constexpr int16_t BoardX = 270;
constexpr int16_t BoardY = 90;
constexpr int32_t WinFrames = 100;

KGraphic* PuzzlePicture = nullptr;
KGraphic* WinPicture = nullptr;
KGraphic* BackgroundPicture = nullptr;
KGraphic* PanelPicture = nullptr;

// Needs PuzzlePicture to exist. The fraction is dropped so that slot homes fall on whole pixels: a
// picture 256 wide gives cells of 85 and columns at 270, 355 and 440.
int16_t CellWidth() { return static_cast<int16_t>(PuzzlePicture->GetWidth() / 3); }
int16_t CellHeight() { return static_cast<int16_t>(PuzzlePicture->GetHeight() / 3); }

bool AnySlideRunning() {
    for (const TaquinSlot& slot : TaquinGame.slots) {
        if (slot.stepX != 0 || slot.stepY != 0) return true;
    }
    return false;
}

// How a piece reaches the blank slot: at once while shuffling, or travelling one
// pixel per step from where it was when the child moves it.
enum SlideMotion : bool {
    SlideAtOnce = false,
    SlideAnimated = true,
};

// Moves the piece of slot from into the blank slot to.
void SlideTaquinPiece(int16_t from, int16_t to, SlideMotion motion) {
    // Dealing makes many moves within one frame, so the shuffling flag keeps them silent.
    if (!TaquinGame.shuffling) TaquinGameSounds.slide->Play();
    TaquinSlot& a = TaquinGame.slots[from];
    TaquinSlot& b = TaquinGame.slots[to];
    // The draw position is left out of the swap: it belongs to the slot, so an immediate move is
    // complete once the piece and its source corner have changed places.
    std::swap(a.piece, b.piece);
    std::swap(a.sourceX, b.sourceX);
    std::swap(a.sourceY, b.sourceY);
    if (motion == SlideAtOnce) return;
    // Both draw positions are slot homes here, because ClickTaquinSlot refuses a move while
    // anything slides. Comparing them gives the direction: from column 0 to column 1, a.drawX is
    // the smaller, so stepX becomes 1. The two slots share a row or a column, so just one axis
    // gets a step.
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
    // The destination slot now draws its new piece beside the old place, one pixel on, and
    // AnimateSlides brings it back to its own home.
    b.drawX = static_cast<int16_t>(a.drawX + b.stepX);
    b.drawY = static_cast<int16_t>(a.drawY + b.stepY);
}

constexpr int16_t NoSlot = -1;

// The blank slot beside this one, or NoSlot.
int16_t BlankBeside(int16_t slot) {
    const int16_t column = slot % 3;
    const int16_t row = slot / 3;
    const int16_t neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : neighbours) {
        const int16_t c = static_cast<int16_t>(column + d[0]);
        const int16_t r = static_cast<int16_t>(row + d[1]);
        // Testing column and row separately stops a neighbour from wrapping round an edge: slot 2
        // has column 2, and its right-hand candidate is column 3, which is skipped instead of
        // becoming slot 3.
        if (c < 0 || c > 2 || r < 0 || r > 2) continue;
        const int16_t neighbour = static_cast<int16_t>(3 * r + c);
        if (TaquinGame.slots[neighbour].piece == TaquinBlank) return neighbour;
    }
    return NoSlot;
}

// Clicks on the blank, on a piece with no blank beside it, or during a slide do nothing. One slide
// at a time keeps the other slots at home, which SlideTaquinPiece relies on.
void ClickTaquinSlot(int16_t slot, SlideMotion motion) {
    if (AnySlideRunning()) return;
    if (TaquinGame.slots[slot].piece == TaquinBlank) return;
    const int16_t blank = BlankBeside(slot);
    if (blank != NoSlot) SlideTaquinPiece(slot, blank, motion);
}

// Slot 8 is not looked at: with slots 0 to 7 in place it can only hold the blank.
bool IsTaquinSolved() {
    for (int16_t s = 0; s < TaquinSlotCount - 1; ++s) {
        // The step test holds the win back until the last piece has arrived, although its number
        // is already in the right slot when the slide starts.
        const TaquinSlot& slot = TaquinGame.slots[s];
        if (slot.stepX != 0 || slot.stepY != 0 || slot.piece != s) return false;
    }
    return true;
}

// Starts from the solved order and disturbs it only by legal moves, so the deal can be solved. The
// cell sizes come from PuzzlePicture, which must be loaded first.
void NewTaquinBoard() {
    GameRandom::srand(GetMilliseconds());
    const int16_t cellWidth = CellWidth();
    const int16_t cellHeight = CellHeight();
    for (int16_t s = 0; s < TaquinSlotCount; ++s) {
        const int16_t column = s % 3;
        const int16_t row = s / 3;
        TaquinSlot& slot = TaquinGame.slots[s];
        slot.piece = s;
        slot.sourceX = static_cast<int16_t>(column * cellWidth);
        slot.sourceY = static_cast<int16_t>(row * cellHeight);
        slot.drawX = static_cast<int16_t>(BoardX + column * cellWidth);
        slot.drawY = static_cast<int16_t>(BoardY + row * cellHeight);
        slot.stepX = 0;
        slot.stepY = 0;
    }
    // The first deal after a restart raises the count from 0 to 4 and makes 3 random picks, the
    // next makes 7. Picks that cannot move are not repeated, so fewer pieces may actually move.
    TaquinGame.shuffleCount += 4;
    TaquinGame.shuffling = true;
    for (int32_t i = 0; i < TaquinGame.shuffleCount - 1; ++i) {
        ClickTaquinSlot(static_cast<int16_t>(GameRandom::rand() % 9), SlideAtOnce);
    }
    // A solved board has its blank in slot 8, so piece 7 can always move into it.
    if (IsTaquinSolved()) ClickTaquinSlot(7, SlideAtOnce);
    TaquinGame.shuffling = false;
}

// A piece stops on the first grid line it reaches, the home of its new slot.
void AnimateSlides() {
    const int16_t cellWidth = CellWidth();
    const int16_t cellHeight = CellHeight();
    // Three single-pixel passes move a piece 3 pixels per frame, yet test every pixel, so it
    // cannot jump over its grid line when the cell size is not a multiple of 3.
    for (int pass = 0; pass < 3; ++pass) {
        for (TaquinSlot& slot : TaquinGame.slots) {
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
    // The board stays solved while the win runs; the timer test keeps the win from starting afresh
    // each frame.
    if (IsTaquinSolved() && TaquinGame.winTimer == 0) {
        TaquinGame.winTimer = WinFrames;
        TaquinGameSounds.win->Play();
        TaquinGame.winAngle = 0.0f;
        TaquinGame.winShrink = 1.0f;
        TaquinGame.winAlpha = 1.0f;
    }
    if (TaquinGame.winTimer > 0) {
        // The first step falls in the starting frame. By the 99th, the last one drawn, winShrink
        // is about 0.604 and winAlpha about 0.109, so the picture has grown to about 1.4 times its
        // size and almost faded. The 100th step deals the new board before DrawBoard runs.
        TaquinGame.winShrink -= 0.004f;
        TaquinGame.winAlpha -= 0.009f;
        TaquinGame.winTimer -= 1;
        if (TaquinGame.winTimer <= 0) NewTaquinBoard();
    }
}

// While the win runs, the win picture is drawn once, at the first slot that holds a
// piece, instead of the board; otherwise each piece is drawn and takes the click.
void DrawBoard(bool button, int16_t mx, int16_t my) {
    const float w = PuzzlePicture->GetWidth() / 3;
    const float h = PuzzlePicture->GetHeight() / 3;
    for (int16_t s = 0; s < TaquinSlotCount; ++s) {
        const TaquinSlot& slot = TaquinGame.slots[s];
        if (slot.piece == TaquinBlank) continue;
        const int16_t x = slot.drawX;
        const int16_t y = slot.drawY;
        if (TaquinGame.winTimer > 0) {
            WinPicture->DrawPartTransformed(0, 0, WinPicture->GetWidth(),
                                            WinPicture->GetHeight(), x, y, TaquinGame.winAngle,
                                            2.0f - TaquinGame.winShrink, TaquinGame.winAlpha);
            return;
        }
        PuzzlePicture->DrawPartBlended(slot.sourceX, slot.sourceY, slot.sourceX + w,
                                       slot.sourceY + h, x, y);
        if (button && x < mx && mx < static_cast<int>(x + w) && y < my &&
            my < static_cast<int>(y + h)) {
            // The button is read as held, not as newly pressed. Holding it still does not move the
            // piece back: the slide blocks further clicks, and afterwards the pointer is over the
            // blank.
            ClickTaquinSlot(s, SlideAnimated);
        }
    }
}

// The shuffling starts again from its smallest.
void RestartTaquinGame() {
    TaquinGame.shuffleCount = 0;
    NewTaquinBoard();
}

}  // namespace

void InitTaquinGame() {
    PanelPicture = new KGraphic();
    WinPicture = new KGraphic();
    PuzzlePicture = new KGraphic();
    BackgroundPicture = new KGraphic();
    BackgroundPicture->SetRepeat(true);
    PanelPicture->LoadPicture(ResolveDataPath("data\\gfx\\sliceg\\slicemenu.tga"));
    BackgroundPicture->LoadPicture(ResolveDataPath("data\\gfx\\backstars.tga"));
    PuzzlePicture->LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1.tga"));
    WinPicture->LoadPicture(ResolveDataPath("data\\gfx\\taquin\\taq1win.tga"));

    TaquinGameSounds.music = new SoundSample();
    TaquinGameSounds.slide = new SoundSample();
    TaquinGameSounds.win = new SoundSample();
    TaquinGameSounds.music->OpenMusic(ResolveDataPath("data\\audio\\ingame03.ogg"));
    TaquinGameSounds.music->PlayMusic(true);
    TaquinGameSounds.music->SetVolume(60);
    TaquinGameSounds.slide->LoadSample(ResolveDataPath("data\\audio\\slide.ogg"), 200, false, 1);
    TaquinGameSounds.slide->SetVolume(40);
    TaquinGameSounds.win->LoadSample(ResolveDataPath("data\\audio\\memorygagne.ogg"), 200, false, 1);
    TaquinGameSounds.win->SetVolume(70);

    // Comes after the loading because the slot positions are computed from the size of
    // PuzzlePicture.
    NewTaquinBoard();
    CurrentFrameRoutine = TaquinGameFrame;
}

void TaquinGameFrame() {
    TaquinGame.backgroundAngle += 0.1f;
    if (TaquinGame.backgroundAngle > 360.0f) TaquinGame.backgroundAngle = 0.0f;
    ResetView();
    BackgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, TaquinGame.backgroundAngle);
    PanelPicture->DrawPartBlended(0, 0, 200, 250, 0, 0);

    // Leaving has released the pictures that the rest of the frame would use, so the frame must
    // end here.
    if (AnswerEscapeAndF4(ReleaseTaquinGame, RestartTaquinGame)) return;

    const bool button = IsMouseButtonDown();
    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    // Checked before the slide advances, so a piece that lands in this frame is shown at rest once
    // before the win begins.
    StartWinWhenSolved();
    AnimateSlides();
    DrawBoard(button, mx, my);
}

void ReleaseTaquinGame() {
    ReleaseObject(PuzzlePicture);
    ReleaseObject(BackgroundPicture);
    ReleaseObject(TaquinGameSounds.music);
    ReleaseObject(TaquinGameSounds.slide);
    ReleaseObject(TaquinGameSounds.win);
    ReleaseObject(PanelPicture);
    ReleaseObject(WinPicture);
}

// None while a piece slides or the win runs, nor once the board is solved, as the win
// starts in the next turn, before that turn's click.
int TaquinGameSwitchChoices(int, SwitchChoice* choices, int capacity) {
    if (AnySlideRunning() || TaquinGame.winTimer > 0 || IsTaquinSolved()) return 0;
    const int16_t w = CellWidth();
    const int16_t h = CellHeight();
    int count = 0;
    for (int16_t s = 0; s < TaquinSlotCount; ++s) {
        const TaquinSlot& slot = TaquinGame.slots[s];
        // Offers just the pieces a click would move: two with the blank in a corner, three at an
        // edge, four in the centre. Each choice clicks the middle of its piece.
        if (slot.piece == TaquinBlank || BlankBeside(s) == NoSlot) continue;
        count = AppendSwitchChoice(choices, count, capacity,
                                   ClickChoice(slot.drawX, slot.drawY, w, h, slot.drawX + w / 2,
                                               slot.drawY + h / 2, s));
    }
    return count;
}
