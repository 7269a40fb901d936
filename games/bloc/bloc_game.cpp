// BlocGame: rows of animal blocks ride down a conveyor; the child clicks two equal animals to clear them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/bloc/bloc_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <utility>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/bloc/bloc_game_local.h"
#include "games/screen.h"

// Runs a pair-matching game on a conveyor of seven recycled rows, all held in the one Game record.
// InitBlocGame loads the resources, seeds the random numbers, fills the board and installs
// BlocGameFrame. That routine scrolls the scenery, takes one fall step, settles the selections
// made earlier, then moves, click-tests and draws the active rows. A click only marks a block; the
// pair is judged in the next frame. Matches build a streak that raises the level, which changes
// the mix of animals only in rows generated later. ReleaseBlocGame frees the resources but leaves
// Game as it is.
const BlocLevel BlocLevelTable[18] = {
    {30, 1, 120, 3},
    {35, 2, 120, 3},
    {40, 2, 120, 3},
    {45, 3, 120, 3},
    {50, 3, 120, 3},
    {50, 4, 300, 3},
    {50, 4, 300, 5},
    {50, 5, 240, 5},
    {50, 8, 240, 5},
    {60, 10, 240, 5},
    {70, 15, 240, 5},
    {50, 25, 240, 5},
    {60, 30, 240, 5},
    {80, 35, 240, 5},
    {80, 35, 180, 5},
    {80, 35, 120, 5},
    {80, 35, 120, 5},
    {0, 0, 0, 0},
};

BlocGameState BlocGame = {{}, 0, 0, 0, false, 0.0f, 0.0f};
BlocGameSoundSet BlocGameSounds = {};

namespace {

constexpr int RowCount = 7;
constexpr int ColumnCount = 7;
constexpr int PoolSize = 100;
constexpr float RowStartY = -98;
// A row whose top lies below this has left the screen and may be sent in again.
constexpr float RowGoneY = 587;
constexpr int BlockWidth = 82;
constexpr int BlockHeight = 83;
constexpr int ScreenHeight = 480;

KGraphic* BackgroundTile = nullptr;
KGraphic* AnimalAtlas = nullptr;
KGraphic* SelectionFrame = nullptr;
KGraphic* SideTiles = nullptr;

void GenerateBlocRow(int16_t i) {
    const BlocLevel& level = BlocLevelTable[BlocGame.blocLevel];
    int16_t pool[PoolSize];
    for (int16_t& entry : pool) entry = EmptyCell;
    for (int b = 0; b < level.poolCount; ++b) pool[b] = static_cast<int16_t>(b % level.kinds);
    for (int b = 0; b < PoolSize; ++b) {
        const int r = std::abs(GameRandom::rand()) % PoolSize;
        std::swap(pool[b], pool[r]);
    }

    BlocRow& row = BlocGame.rows[i];
    row.active = true;
    row.y = RowStartY;
    for (int k = 0; k < ColumnCount; ++k) {
        Block& block = row.blocks[k];
        block.alpha = 1;
        block.animal = pool[k];
        block.selected = false;
        block.x = 14 + 89 * k;
        // The random numbers are drawn in exactly this order.
        block.phase = static_cast<float>(GameRandom::rand() % 620) / 100;
        block.amplitude = static_cast<float>(GameRandom::rand() % 62);
        if (GameRandom::rand() % 5 == 2) block.amplitude = static_cast<float>(GameRandom::rand() % 628);
        block.phaseStep = (630 - block.amplitude) / 20000;
        if (block.amplitude > 200) {
            if (block.phaseStep < 0.005f) block.phaseStep = 0.005f;
        } else if (block.phaseStep < 0.02f) {
            block.phaseStep = 0.02f;
        }
    }
}

void ResetBlocBoard() {
    BlocGame.pauseTimer = 0;
    for (int16_t i = 0; i < RowCount; ++i) {
        GenerateBlocRow(i);
        BlocGame.rows[i].active = false;
        BlocGame.rows[i].y = RowStartY;
    }
    BlocGame.rows[6].active = true;
}

void NextBlocLevel() {
    BlocGame.blocLevel += 1;
    if (BlocLevelTable[BlocGame.blocLevel].poolCount == 0) BlocGame.blocLevel = 0;
}

// The distance every active row moves in this frame. Each arrival of a row at the
// top edge stops the conveyor for the level's pause, the arrival frame included.
float NextFallStep() {
    if (BlocGame.pauseTimer > 0) {
        BlocGame.pauseTimer -= 1;
        return BlocGame.pauseTimer > 0 ? 0.0f : 0.5f;
    }
    for (int i = 0; i < RowCount; ++i) {
        if (BlocGame.rows[i].y != 0) continue;
        for (int16_t j = 0; j < RowCount; ++j) {
            if (BlocGame.rows[j].y > RowGoneY) {
                BlocGame.rows[j].y = RowStartY;
                GenerateBlocRow(j);
                break;
            }
        }
        BlocGame.pauseTimer = BlocLevelTable[BlocGame.blocLevel].pauseFrames;
        if (i > 0) BlocGame.rows[i - 1].active = true;
        return 0;
    }
    return 0.5f;
}

void DrawSideColumns() {
    BlocGame.sideScroll -= 0.5f;
    if (BlocGame.sideScroll <= -272) BlocGame.sideScroll = 0;
    for (int i = 0; i < 6; ++i) {
        const int16_t y = static_cast<int16_t>(static_cast<int>(BlocGame.sideScroll) + 136 * i);
        if (i % 2 == 0) {
            SideTiles->DrawPartBlended(157, 120, 256, 256, -60, y);
            SideTiles->DrawPartBlended(157, 120, 256, 256, 600, y);
        } else {
            SideTiles->DrawPartBlended(1, 0, 99, 136, -60, y);
            SideTiles->DrawPartBlended(1, 0, 99, 136, 600, y);
        }
    }
}

// A click on the one selected block deselects it; a click while two are selected
// starts a new selection with the clicked block.
void SelectBlock(int16_t i, int16_t k) {
    Block& block = BlocGame.rows[i].blocks[k];
    if (block.animal >= EmptyCell) {
        block.selected = false;
        return;
    }
    (GameRandom::rand() % 2 == 0 ? BlocGameSounds.click1 : BlocGameSounds.click2)->Play();
    int selected = 0;
    for (const BlocRow& row : BlocGame.rows) {
        for (const Block& b : row.blocks) {
            if (b.selected) ++selected;
        }
    }
    if (selected >= 2) {
        for (BlocRow& row : BlocGame.rows) {
            for (Block& b : row.blocks) b.selected = false;
        }
    }
    block.selected = !block.selected;
}

// Two selected blocks of different animals reset the streak in every frame they
// stay selected.
void CheckBlockMatch(int16_t i, int16_t k) {
    Block& block = BlocGame.rows[i].blocks[k];
    for (int i2 = 0; i2 < RowCount; ++i2) {
        for (int k2 = 0; k2 < ColumnCount; ++k2) {
            Block& other = BlocGame.rows[i2].blocks[k2];
            if ((i2 == i && k2 == k) || !other.selected) continue;
            if (other.animal != block.animal) {
                BlocGame.streak = 0;
                continue;
            }
            block.selected = false;
            other.selected = false;
            block.alpha = 0.9f;
            other.alpha = 0.9f;
            BlocGameSounds.pair->Play();
            BlocGame.streak += 1;
            if (BlocGame.streak == BlocLevelTable[BlocGame.blocLevel].streakTarget - 1) {
                BlocGame.streak = 0;
                NextBlocLevel();
            }
        }
    }
}

// Runs over every row, active or not: a selected block can still be matched after
// its row has left the screen, until the row is sent in again.
void UpdateBlockSelections() {
    for (int16_t i = 0; i < RowCount; ++i) {
        for (int16_t k = 0; k < ColumnCount; ++k) {
            Block& block = BlocGame.rows[i].blocks[k];
            if (block.selected) CheckBlockMatch(i, k);
            if (block.alpha > 0 && block.alpha < 1) block.alpha -= 0.04f;
        }
    }
}

void DrawBlock(const Block& block, int16_t yi) {
    const int v = block.animal;
    const int c = v % 7;
    const int r = v / 7;
    float angle = block.amplitude * std::sin(block.phase);
    // A matched block jumps by about 90 degrees and turns back while it fades.
    if (block.alpha != 1) angle += block.alpha * 100;
    AnimalAtlas->DrawPartTransformed(static_cast<float>(84 * c + 9), static_cast<float>(83 * r + 2),
                                     static_cast<float>(84 * c + 91), static_cast<float>(83 * r + 85),
                                     static_cast<int16_t>(block.x), yi, angle, 1, block.alpha);
}

// Creates the screen's objects and starts its music; false when an essential picture
// failed to load.
bool LoadBlocGame() {
    BackgroundTile = new KGraphic;
    AnimalAtlas = new KGraphic;
    SideTiles = new KGraphic;
    SideTiles->LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\puzzles.tga"));
    BackgroundTile->SetRepeat(true);
    if (!BackgroundTile->LoadPicture(ResolveDataPath("data\\gfx\\blocgame\\bcks.tga"))) return false;
    SelectionFrame = new KGraphic;
    SelectionFrame->LoadPicture(ResolveDataPath("data\\gfx\\blocgame\\select.tga"));
    if (!AnimalAtlas->LoadPicture(ResolveDataPath("data\\gfx\\blocgame\\animals.tga"))) return false;

    BlocGameSounds.click1 = NewScreenEffect("data\\audio\\click1.ogg", 200);
    BlocGameSounds.click2 = NewScreenEffect("data\\audio\\click2.ogg", 200);
    BlocGameSounds.pair = NewScreenEffect("data\\audio\\gagnebloc.ogg", 200);
    for (SoundSample* sound : {BlocGameSounds.click1, BlocGameSounds.click2, BlocGameSounds.pair}) {
        sound->SetVolume(70);
    }

    StartScreenMusic("data\\audio\\ingame02.ogg", 30);
    return true;
}

// The streak survives a restart.
void RestartBlocGame() {
    BlocGame.blocLevel = 0;
    ResetBlocBoard();
}

}  // namespace

void InitBlocGame() {
    if (!LoadOrReturnToMenu(LoadBlocGame, ReleaseBlocGame)) return;
    GameRandom::srand(GetMilliseconds());
    ResetBlocBoard();
    CurrentFrameRoutine = BlocGameFrame;
}

void BlocGameFrame() {
    // Nothing is drawn in a frame that leaves or restarts.
    if (AnswerEscapeAndF4(ReleaseBlocGame, RestartBlocGame)) return;

    BlocGame.backgroundScroll -= 0.25f;
    if (BlocGame.backgroundScroll <= -512) BlocGame.backgroundScroll = 0;
    BackgroundTile->DrawRotated(0, static_cast<int16_t>(static_cast<int>(BlocGame.backgroundScroll)),
                                1024, 1024, 2.0f, 0);
    DrawSideColumns();
    const float speed = NextFallStep();

    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool down = IsMouseButtonDown();
    // A click counts on the release of the button, on the block under the mouse then.
    const bool released = !down && BlocGame.lastMouseDown;

    UpdateBlockSelections();

    for (int16_t i = 0; i < RowCount; ++i) {
        BlocRow& row = BlocGame.rows[i];
        if (!row.active) continue;
        row.y += speed;
        for (int16_t k = 0; k < ColumnCount; ++k) {
            Block& block = row.blocks[k];
            if (block.animal < 0 || block.animal >= EmptyCell) continue;
            block.phase += block.phaseStep;
            if (block.phase > 6.28f) block.phase = 0;
            const int16_t yi = static_cast<int16_t>(static_cast<int>(row.y));
            if (released && block.x <= mx && mx <= block.x + BlockWidth && yi <= my &&
                my <= yi + BlockHeight && block.alpha == 1) {
                SelectBlock(i, k);
            }
            if (block.selected) {
                SelectionFrame->DrawPartBlended(0, 0, SelectionFrame->GetWidth(),
                                                SelectionFrame->GetHeight(),
                                                static_cast<int16_t>(block.x - 4), yi);
            }
            DrawBlock(block, yi);
        }
    }
    BlocGame.lastMouseDown = down;
}

void ReleaseBlocGame() {
    ReleaseObject(SideTiles);
    ReleaseObject(ScreenMusic);
    ReleaseObject(SelectionFrame);
    ReleaseObject(AnimalAtlas);
    ReleaseObject(BackgroundTile);
    ReleaseObject(BlocGameSounds.click1);
    ReleaseObject(BlocGameSounds.click2);
    ReleaseObject(BlocGameSounds.pair);
}

// The live blocks of the active rows that show on the screen, top row first and left
// to right within a row, as they stand at this call. A block's id is its row and
// column, which it keeps while it rides. The press point is the middle of the block's
// part on the screen, held far enough inside it that the block, riding down while the
// click is held, still lies under it at the release.
int BlocGameSwitchChoices(int, SwitchChoice* choices, int capacity) {
    // Rows ride half a pixel a frame: a click's six frames take a block 3 pixels down;
    // twice that is kept.
    constexpr int RideDuringClick = 6;
    int order[RowCount];
    int active = 0;
    for (int i = 0; i < RowCount; ++i) {
        if (BlocGame.rows[i].active) order[active++] = i;
    }
    std::stable_sort(order, order + active, [](int a, int b) { return BlocGame.rows[a].y < BlocGame.rows[b].y; });

    int count = 0;
    for (int r = 0; r < active; ++r) {
        const int i = order[r];
        const int yi = static_cast<int>(BlocGame.rows[i].y);
        const int top = std::max(yi, 0);
        const int bottom = std::min(yi + BlockHeight, ScreenHeight);
        const int pressY = (top + bottom) / 2;
        if (bottom <= top || pressY < yi + RideDuringClick) continue;
        for (int k = 0; k < ColumnCount && count < capacity; ++k) {
            const Block& block = BlocGame.rows[i].blocks[k];
            if (block.animal < 0 || block.animal >= EmptyCell || block.alpha != 1) continue;
            count = AppendSwitchChoice(choices, count, capacity,
                                       ClickChoice(static_cast<int>(block.x), top, BlockWidth, bottom - top,
                                                   static_cast<int>(block.x + BlockWidth / 2), pressY,
                                                   i * ColumnCount + k));
        }
    }
    return count;
}
