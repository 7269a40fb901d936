// TicTacToeGame: noughts and crosses, the child against a computer that picks random cells.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/tictactoe/tictactoe_game.h"

#include <cmath>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/screen.h"
#include "games/tictactoe/tictactoe_game_local.h"

namespace {

constexpr int16_t EndFrames = 250;
// The marks fade out in the last frames of the end phase.
constexpr int16_t FadeFrames = 80;
constexpr int32_t ComputerPause = 50;

struct GridLine {
    float x1, y1, x2, y2;
    float alpha;
};

const GridLine gridLines[] = {
    {260, 90, 261, 390, 0.9f},  {360, 78, 361, 405, 0.7f},  {460, 85, 461, 399, 0.7f},
    {560, 90, 561, 390, 0.9f},  {260, 90, 560, 91, 0.9f},   {248, 190, 567, 191, 0.7f},
    {242, 290, 572, 291, 0.7f}, {260, 390, 560, 391, 0.9f},
};

// Cells are numbered down the columns: cell 3c + r is in column c, row r.
const int lines[8][3] = {
    {0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6},
};

TicTacToeGameState state = {{}, true, false, 0, 0, 0.0f, 0.0f};

KGraphic* backgroundPicture = nullptr;
KGraphic* panelPicture = nullptr;
KGraphic* marksPicture = nullptr;
KGraphic* cornerPicture = nullptr;
KGraphic* cornerDogPicture = nullptr;
// The game keeps its own music object and plays it whatever the start dialog chose.
SoundSample* music = nullptr;
SoundSample* clickSound = nullptr;
SoundSample* takenSound = nullptr;
SoundSample* computerWinsSound = nullptr;
SoundSample* playerWinsSound = nullptr;

void LoadGamePicture(KGraphic* picture, const char* path) {
    picture->LoadPicture(ResolveDataPath(path));
}

void LoadGameSound(SoundSample* sound, const char* path) {
    sound->LoadSample(ResolveDataPath(path), 70, false, 1);
}

void NewTicTacToeMatch() {
    GameRandom::srand(GetMilliseconds());
    for (TicTacToeCell& cell : state.board) {
        cell.owner = OwnerNone;
        cell.phase = static_cast<float>((GameRandom::rand() % 628) / 100);
        cell.zoom = 0.0f;
        cell.alpha = 0.0f;
        cell.zoomStep = 0.0f;
    }
    state.playerTurn = true;
    playerWinsSound->Play();
}

void AnimateCell(int16_t i) {
    TicTacToeCell& cell = state.board[i];
    cell.phase += 0.05f;
    if (cell.phase > 6.28f) cell.phase = 0.0f;
    cell.zoom += cell.zoomStep;
    if (cell.zoomStep > 0.0f) {
        cell.alpha += 0.11f;
        if (cell.alpha > 1.0f) cell.alpha = 1.0f;
        if (cell.zoom >= 0.8f) {
            cell.alpha = 1.0f;
            cell.zoom = 0.8f;
            cell.zoomStep = 0.0f;
        }
    }
    if (cell.zoomStep < 0.0f) {
        cell.alpha -= 0.11f;
        if (cell.alpha < 0.0f) cell.alpha = 0.0f;
        if (cell.zoom <= 0.0f) {
            cell.alpha = 0.0f;
            cell.zoom = 0.0f;
            cell.zoomStep = 0.0f;
        }
    }
}

void DrawTicTacToeBoard() {
    for (const GridLine& line : gridLines) {
        FillRect(line.x1, line.y1, line.x2, line.y2, 1.0f, 1.0f, 1.0f, line.alpha);
    }
    for (int16_t c = 0; c < 3; ++c) {
        for (int16_t r = 0; r < 3; ++r) {
            const int16_t i = static_cast<int16_t>(3 * c + r);
            AnimateCell(i);
            const TicTacToeCell& cell = state.board[i];
            if (cell.owner != OwnerPlayer && cell.owner != OwnerComputer) continue;
            const float sourceX = (cell.owner == OwnerPlayer) ? 0.0f : 128.0f;
            marksPicture->DrawPartTransformed(sourceX, 0, sourceX + 128, 128,
                                              static_cast<int16_t>(244 + 100 * c),
                                              static_cast<int16_t>(74 + 100 * r),
                                              20.0f * cosf(cell.phase), cell.zoom, cell.alpha);
        }
    }
}

void PlayerMove(int16_t i) {
    if (!state.playerTurn || i >= TicTacToeCellCount) return;
    TicTacToeCell& cell = state.board[i];
    if (cell.owner != OwnerNone) {
        if (!takenSound->IsPlaying()) takenSound->Play();
        return;
    }
    if (clickSound->IsPlaying()) return;
    clickSound->Play();
    cell.zoomStep = 0.04f;
    cell.owner = OwnerPlayer;
    state.playerTurn = false;
}

// A full board also sounds: every caller that finds it full plays the taken sound.
bool IsBoardFull() {
    for (const TicTacToeCell& cell : state.board) {
        if (cell.owner == OwnerNone) return false;
    }
    takenSound->Play();
    return true;
}

bool HasLine(int16_t owner) {
    for (const auto& line : lines) {
        if (state.board[line[0]].owner == owner && state.board[line[1]].owner == owner &&
            state.board[line[2]].owner == owner) {
            return true;
        }
    }
    return false;
}

void ComputerMove() {
    if (IsBoardFull()) return;
    for (const TicTacToeCell& cell : state.board) {
        if (cell.zoomStep != 0.0f) {
            state.computerDelay = ComputerPause;
            return;
        }
    }
    if (state.computerDelay > 0) {
        state.computerDelay -= 1;
        return;
    }
    int r = GameRandom::rand() % TicTacToeCellCount;
    while (state.board[r].owner != OwnerNone) r = GameRandom::rand() % TicTacToeCellCount;
    state.board[r].owner = OwnerComputer;
    state.board[r].zoomStep = 0.04f;
    clickSound->Play();
    state.playerTurn = true;
}

void ShrinkMarks(int16_t owner, float step) {
    for (TicTacToeCell& cell : state.board) {
        if (cell.owner == owner) cell.zoomStep = step;
    }
}

bool CheckMatchEnd() {
    if (HasLine(OwnerPlayer)) {
        playerWinsSound->Play();
        ShrinkMarks(OwnerComputer, -0.02f);
        return true;
    }
    if (HasLine(OwnerComputer)) {
        computerWinsSound->Play();
        ShrinkMarks(OwnerPlayer, -0.01f);
        return true;
    }
    return IsBoardFull();
}

void RunEndPhase() {
    state.endTimer -= 1;
    if (state.endTimer <= 0) {
        state.matchOver = false;
        NewTicTacToeMatch();
    }
    if (state.endTimer <= FadeFrames) {
        for (TicTacToeCell& cell : state.board) {
            cell.alpha -= 0.015f;
            if (cell.alpha < 0.0f) cell.alpha = 0.0f;
        }
    }
}

void DrawScenery() {
    state.backgroundAngle += 0.02f;
    if (state.backgroundAngle > 360.0f) state.backgroundAngle = 0.0f;
    backgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, state.backgroundAngle);
    panelPicture->DrawPartBlended(0, 0, 200, 250, 0, 0);
    state.cornerPulse += 0.04f;
    if (state.cornerPulse > 6.28f) state.cornerPulse = 0.0f;
    cornerPicture->DrawPartBlended(0, 0, cornerPicture->GetWidth(), cornerPicture->GetHeight(),
                                   0, 310);
    cornerDogPicture->DrawPartTransformed(0, 0, 90, cornerDogPicture->GetHeight(), 45, 355,
                                          16.0f * cosf(state.cornerPulse), 1.0f, 1.0f);
}

}  // namespace

bool InitTicTacToeGame() {
    backgroundPicture = new KGraphic();
    panelPicture = new KGraphic();
    marksPicture = new KGraphic();
    cornerPicture = new KGraphic();
    cornerDogPicture = new KGraphic();
    backgroundPicture->SetRepeat(true);
    LoadGamePicture(panelPicture, "data\\gfx\\sliceg\\slicemenu.tga");
    LoadGamePicture(backgroundPicture, "data\\gfx\\backstars.tga");
    LoadGamePicture(marksPicture, "data\\gfx\\musicgame\\animals.tga");
    LoadGamePicture(cornerDogPicture, "data\\gfx\\taquin\\cornerdog.tga");
    LoadGamePicture(cornerPicture, "data\\gfx\\taquin\\corner.tga");

    music = new SoundSample();
    clickSound = new SoundSample();
    takenSound = new SoundSample();
    music->OpenMusic(ResolveDataPath("data\\audio\\ingame03.ogg"));
    music->PlayMusic(true);
    music->SetVolume(60);
    LoadGameSound(clickSound, "data\\audio\\click1.ogg");
    LoadGameSound(takenSound, "data\\audio\\gagnebloc.ogg");

    computerWinsSound = new SoundSample();
    LoadGameSound(computerWinsSound, "data\\audio\\win.ogg");
    playerWinsSound = new SoundSample();
    LoadGameSound(playerWinsSound, "data\\audio\\memorygagne.ogg");

    NewTicTacToeMatch();
    CurrentFrameRoutine = TicTacToeGameFrame;
    return true;
}

void TicTacToeGameFrame() {
    ResetView();
    DrawScenery();
    if (IsKeyDown(KeyEscape)) {
        ReleaseTicTacToeGame();
        ReturnToMenu();
        return;
    }
    if (IsKeyDown(KeyF4)) {
        NewTicTacToeMatch();
        return;
    }
    DrawTicTacToeBoard();

    // Input and the computer stay off for the whole end phase.
    if (state.endTimer > 0) {
        RunEndPhase();
        return;
    }
    if (CheckMatchEnd() && !state.matchOver) {
        state.matchOver = true;
        state.endTimer = EndFrames;
        return;
    }

    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool button = IsMouseButtonDown();
    if (!state.playerTurn) ComputerMove();

    // A level, not a press: holding the button over a cell acts in every frame.
    if (!button) return;
    for (int16_t c = 0; c < 3; ++c) {
        for (int16_t r = 0; r < 3; ++r) {
            if (260 + 100 * c < mx && mx < 360 + 100 * c && 90 + 100 * r < my &&
                my < 190 + 100 * r) {
                PlayerMove(static_cast<int16_t>(3 * c + r));
            }
        }
    }
}

void ReleaseTicTacToeGame() {
    ReleaseObject(backgroundPicture);
    ReleaseObject(marksPicture);
    ReleaseObject(panelPicture);
    ReleaseObject(computerWinsSound);
    ReleaseObject(playerWinsSound);
    ReleaseObject(music);
    ReleaseObject(clickSound);
    ReleaseObject(takenSound);
    ReleaseObject(cornerPicture);
    ReleaseObject(cornerDogPicture);
}

const TicTacToeGameState& ReadTicTacToeGameState() { return state; }

TicTacToeGameSounds ReadTicTacToeGameSounds() {
    return {clickSound, takenSound, computerWinsSound, playerWinsSound, music};
}
