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

// Plays one board frame by frame over the shared TicTacToeGame state. InitTicTacToeGame loads the
// pictures and sounds, starts a match and makes TicTacToeGameFrame the current frame routine. A
// frame draws and animates first; then it either counts down the end phase or looks for a finished
// match and, if there is none, lets the computer and the mouse act. playerTurn decides which side
// may place a mark. A move sets the cell's owner and zoomStep, and the drawing of later frames
// makes the mark grow.
TicTacToeGameState TicTacToeGame = {{}, true, false, 0, 0, 0.0f, 0.0f};
TicTacToeGameSoundSet TicTacToeGameSounds = {};

namespace {

constexpr int16_t EndFrames = 250;
// The marks fade out in the last frames of the end phase.
constexpr int16_t FadeFrames = 80;
// Frames the computer waits once every mark has stopped growing.
constexpr int32_t ComputerPause = 50;

// A cell takes the press inside its square, edges excluded.
constexpr int CellSize = 100;
// The grid lines and the mark positions are written out as numbers of their own, so moving the
// board means changing GridLines and DrawTicTacToeBoard as well.
constexpr int CellLeft(int column) { return 260 + CellSize * column; }
constexpr int CellTop(int row) { return 90 + CellSize * row; }

struct GridLine {
    float x1, y1, x2, y2;
    float alpha;
};

const GridLine GridLines[] = {
    {260, 90, 261, 390, 0.9f},  {360, 78, 361, 405, 0.7f},  {460, 85, 461, 399, 0.7f},
    {560, 90, 561, 390, 0.9f},  {260, 90, 560, 91, 0.9f},   {248, 190, 567, 191, 0.7f},
    {242, 290, 572, 291, 0.7f}, {260, 390, 560, 391, 0.9f},
};

// Cells are numbered down the columns: cell 3c + r is in column c, row r.
const int WinningLines[8][3] = {
    {0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6},
};

// Null until InitTicTacToeGame. The drawing code uses them untested, so a frame may run only
// between init and release.
KGraphic* BackgroundPicture = nullptr;
KGraphic* PanelPicture = nullptr;
KGraphic* MarksPicture = nullptr;
KGraphic* CornerPicture = nullptr;
KGraphic* CornerDogPicture = nullptr;

void LoadGamePicture(KGraphic* picture, const char* path) {
    picture->LoadPicture(ResolveDataPath(path));
}

void LoadGameSound(SoundSample* sound, const char* path) {
    sound->LoadSample(ResolveDataPath(path), 70, false, 1);
}

// Plays a sound at its end, so the sounds must be loaded before the first call.
void NewTicTacToeMatch() {
    GameRandom::srand(GetMilliseconds());
    for (TicTacToeCell& cell : TicTacToeGame.board) {
        cell.owner = OwnerNone;
        // The division is done on whole numbers: a draw of 457 starts the sway at 4.0. Marks of
        // different phase swing out of step.
        cell.phase = static_cast<float>((GameRandom::rand() % 628) / 100);
        cell.zoom = 0.0f;
        cell.alpha = 0.0f;
        cell.zoomStep = 0.0f;
    }
    TicTacToeGame.playerTurn = true;
    TicTacToeGameSounds.playerWins->Play();
}

// Advances one cell by one frame. A positive zoomStep grows the mark, a negative one shrinks it,
// and reaching the end sets the step to 0, which ComputerMove reads as "at rest". With a step of
// 0.04 the zoom needs about 20 frames to reach 0.8, while alpha, at 0.11 a frame, is full after
// about 10.
void AnimateCell(int16_t i) {
    TicTacToeCell& cell = TicTacToeGame.board[i];
    cell.phase += 0.05f;
    // 6.28 is close to a full turn of the cosine, so the jump back to 0 does not show in the
    // swing.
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
    for (const GridLine& line : GridLines) {
        FillRect(line.x1, line.y1, line.x2, line.y2, 1.0f, 1.0f, 1.0f, line.alpha);
    }
    for (int16_t c = 0; c < 3; ++c) {
        for (int16_t r = 0; r < 3; ++r) {
            const int16_t i = static_cast<int16_t>(3 * c + r);
            // Runs before the owner test, so empty cells keep their phase moving too. As drawing
            // is what animates, marks go on shrinking during the end phase.
            AnimateCell(i);
            const TicTacToeCell& cell = TicTacToeGame.board[i];
            if (cell.owner != OwnerPlayer && cell.owner != OwnerComputer) continue;
            const float sourceX = (cell.owner == OwnerPlayer) ? 0.0f : 128.0f;
            MarksPicture->DrawPartTransformed(sourceX, 0, sourceX + 128, 128,
                                              static_cast<int16_t>(244 + 100 * c),
                                              static_cast<int16_t>(74 + 100 * r),
                                              20.0f * cosf(cell.phase), cell.zoom, cell.alpha);
        }
    }
}

void PlayerMove(int16_t i) {
    // While the button is held this is called in every frame, so once the child's mark is placed
    // the turn flag is what stops further moves.
    if (!TicTacToeGame.playerTurn || i >= TicTacToeCellCount) return;
    TicTacToeCell& cell = TicTacToeGame.board[i];
    if (cell.owner != OwnerNone) {
        // Started only when silent, or a button held over a taken cell would restart the sound in
        // each frame.
        if (!TicTacToeGameSounds.taken->IsPlaying()) TicTacToeGameSounds.taken->Play();
        return;
    }
    // The computer's own move plays this click as well, so the child cannot answer until it has
    // died away. A button still held then places the mark.
    if (TicTacToeGameSounds.click->IsPlaying()) return;
    TicTacToeGameSounds.click->Play();
    cell.zoomStep = 0.04f;
    cell.owner = OwnerPlayer;
    TicTacToeGame.playerTurn = false;
}

// A full board also sounds: every caller that finds it full plays the taken sound.
bool IsBoardFull() {
    for (const TicTacToeCell& cell : TicTacToeGame.board) {
        if (cell.owner == OwnerNone) return false;
    }
    TicTacToeGameSounds.taken->Play();
    return true;
}

// Looks at owners alone, so a line counts as soon as its third mark is placed, before that mark
// has grown.
bool HasLine(int16_t owner) {
    for (const auto& line : WinningLines) {
        if (TicTacToeGame.board[line[0]].owner == owner && TicTacToeGame.board[line[1]].owner == owner &&
            TicTacToeGame.board[line[2]].owner == owner) {
            return true;
        }
    }
    return false;
}

void ComputerMove() {
    // Without a free cell the drawing of random cells below would never end.
    if (IsBoardFull()) return;
    for (const TicTacToeCell& cell : TicTacToeGame.board) {
        if (cell.zoomStep != 0.0f) {
            // Each frame with a moving mark winds the pause up again, so it starts to count when
            // the last one rests: about 20 frames of growth and 50 of pause put the answer some 70
            // frames after the child's mark.
            TicTacToeGame.computerDelay = ComputerPause;
            return;
        }
    }
    if (TicTacToeGame.computerDelay > 0) {
        TicTacToeGame.computerDelay -= 1;
        return;
    }
    int r = GameRandom::rand() % TicTacToeCellCount;
    while (TicTacToeGame.board[r].owner != OwnerNone) r = GameRandom::rand() % TicTacToeCellCount;
    TicTacToeGame.board[r].owner = OwnerComputer;
    TicTacToeGame.board[r].zoomStep = 0.04f;
    TicTacToeGameSounds.click->Play();
    TicTacToeGame.playerTurn = true;
}

// Starts the shrinking that AnimateCell carries out. The owners stay, so the cells do not become
// free and the winning line still stands.
void ShrinkMarks(int16_t owner, float step) {
    for (TicTacToeCell& cell : TicTacToeGame.board) {
        if (cell.owner == owner) cell.zoomStep = step;
    }
}

// Has effects each time it finds an end: it plays a sound and sets steps. The caller must
// therefore enter the end phase on the first true, which keeps later frames from coming here.
bool CheckMatchEnd() {
    // Lines come before the full board, so a ninth mark that completes a line counts as a win and
    // not as a draw.
    if (HasLine(OwnerPlayer)) {
        TicTacToeGameSounds.playerWins->Play();
        ShrinkMarks(OwnerComputer, -0.02f);
        return true;
    }
    if (HasLine(OwnerComputer)) {
        TicTacToeGameSounds.computerWins->Play();
        ShrinkMarks(OwnerPlayer, -0.01f);
        return true;
    }
    return IsBoardFull();
}

void RunEndPhase() {
    TicTacToeGame.endTimer -= 1;
    if (TicTacToeGame.endTimer <= 0) {
        TicTacToeGame.matchOver = false;
        NewTicTacToeMatch();
    }
    // AnimateCell leaves alpha alone while a mark is at rest, so the loss adds up: at 0.015 a
    // frame a full mark is gone after 67 of the 80 frames. On the last frame this passes over the
    // new match's cells, whose alpha stays at 0.
    if (TicTacToeGame.endTimer <= FadeFrames) {
        for (TicTacToeCell& cell : TicTacToeGame.board) {
            cell.alpha -= 0.015f;
            if (cell.alpha < 0.0f) cell.alpha = 0.0f;
        }
    }
}

void DrawScenery() {
    TicTacToeGame.backgroundAngle += 0.02f;
    if (TicTacToeGame.backgroundAngle > 360.0f) TicTacToeGame.backgroundAngle = 0.0f;
    BackgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, TicTacToeGame.backgroundAngle);
    PanelPicture->DrawPartBlended(0, 0, 200, 250, 0, 0);
    TicTacToeGame.cornerPulse += 0.04f;
    if (TicTacToeGame.cornerPulse > 6.28f) TicTacToeGame.cornerPulse = 0.0f;
    CornerPicture->DrawPartBlended(0, 0, CornerPicture->GetWidth(), CornerPicture->GetHeight(),
                                   0, 310);
    CornerDogPicture->DrawPartTransformed(0, 0, 90, CornerDogPicture->GetHeight(), 45, 355,
                                          16.0f * cosf(TicTacToeGame.cornerPulse), 1.0f, 1.0f);
}

}  // namespace

void InitTicTacToeGame() {
    BackgroundPicture = new KGraphic();
    PanelPicture = new KGraphic();
    MarksPicture = new KGraphic();
    CornerPicture = new KGraphic();
    CornerDogPicture = new KGraphic();
    BackgroundPicture->SetRepeat(true);
    LoadGamePicture(PanelPicture, "data\\gfx\\sliceg\\slicemenu.tga");
    LoadGamePicture(BackgroundPicture, "data\\gfx\\backstars.tga");
    LoadGamePicture(MarksPicture, "data\\gfx\\musicgame\\animals.tga");
    LoadGamePicture(CornerDogPicture, "data\\gfx\\taquin\\cornerdog.tga");
    LoadGamePicture(CornerPicture, "data\\gfx\\taquin\\corner.tga");

    TicTacToeGameSounds.music = new SoundSample();
    TicTacToeGameSounds.click = new SoundSample();
    TicTacToeGameSounds.taken = new SoundSample();
    TicTacToeGameSounds.music->OpenMusic(ResolveDataPath("data\\audio\\ingame03.ogg"));
    TicTacToeGameSounds.music->PlayMusic(true);
    TicTacToeGameSounds.music->SetVolume(60);
    LoadGameSound(TicTacToeGameSounds.click, "data\\audio\\click1.ogg");
    LoadGameSound(TicTacToeGameSounds.taken, "data\\audio\\gagnebloc.ogg");

    TicTacToeGameSounds.computerWins = new SoundSample();
    LoadGameSound(TicTacToeGameSounds.computerWins, "data\\audio\\win.ogg");
    TicTacToeGameSounds.playerWins = new SoundSample();
    LoadGameSound(TicTacToeGameSounds.playerWins, "data\\audio\\memorygagne.ogg");

    // Comes after the sounds, as the new match plays playerWins.
    NewTicTacToeMatch();
    CurrentFrameRoutine = TicTacToeGameFrame;
}

void TicTacToeGameFrame() {
    ResetView();
    DrawScenery();
    // True ends the frame here: once ReleaseTicTacToeGame has run, the board's pictures no longer
    // exist to be drawn.
    if (AnswerEscapeAndF4(ReleaseTicTacToeGame, NewTicTacToeMatch)) return;
    DrawTicTacToeBoard();

    // Input and the computer stay off for the whole end phase.
    if (TicTacToeGame.endTimer > 0) {
        RunEndPhase();
        return;
    }
    // Judged before any input, so a line made in the last frame ends the match before the other
    // side can move.
    if (CheckMatchEnd() && !TicTacToeGame.matchOver) {
        TicTacToeGame.matchOver = true;
        TicTacToeGame.endTimer = EndFrames;
        return;
    }

    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    const bool button = IsMouseButtonDown();
    // May hand the turn back in this very frame; a held button then goes on to PlayerMove, where
    // the test on the click sound still applies.
    if (!TicTacToeGame.playerTurn) ComputerMove();

    // A level, not a press: holding the button over a cell acts in every frame.
    if (!button) return;
    for (int16_t c = 0; c < 3; ++c) {
        for (int16_t r = 0; r < 3; ++r) {
            // Both edges are excluded, so x = 360, shared by columns 0 and 1, belongs to neither
            // and a press reaches at most one cell.
            if (CellLeft(c) < mx && mx < CellLeft(c) + CellSize && CellTop(r) < my &&
                my < CellTop(r) + CellSize) {
                PlayerMove(static_cast<int16_t>(3 * c + r));
            }
        }
    }
}

// Matches InitTicTacToeGame object for object: a picture or sound added there needs its line here.
void ReleaseTicTacToeGame() {
    ReleaseObject(BackgroundPicture);
    ReleaseObject(MarksPicture);
    ReleaseObject(PanelPicture);
    ReleaseObject(TicTacToeGameSounds.computerWins);
    ReleaseObject(TicTacToeGameSounds.playerWins);
    ReleaseObject(TicTacToeGameSounds.music);
    ReleaseObject(TicTacToeGameSounds.click);
    ReleaseObject(TicTacToeGameSounds.taken);
    ReleaseObject(CornerPicture);
    ReleaseObject(CornerDogPicture);
}

// The free cells in reading order, while the child's move can be made: not in the
// computer's turn, nor at the end of a round (also once a line stands, as the next
// turn ends the round before it takes the click), nor while the last click sounds.
int TicTacToeGameSwitchChoices(int, SwitchChoice* choices, int capacity) {
    if (!TicTacToeGame.playerTurn || TicTacToeGame.matchOver || TicTacToeGame.endTimer > 0 ||
        HasLine(OwnerPlayer) || HasLine(OwnerComputer) || TicTacToeGameSounds.click->IsPlaying()) {
        return 0;
    }
    int count = 0;
    for (int16_t r = 0; r < 3; ++r) {
        for (int16_t c = 0; c < 3; ++c) {
            // Rows are the outer loop but cells are numbered down the columns, so the choices come
            // as 0, 3, 6, 1, 4, 7, 2, 5, 8. The click point is the cell's middle, (310, 140) for
            // cell 0, well inside the square that the frame tests.
            const int16_t i = static_cast<int16_t>(3 * c + r);
            if (TicTacToeGame.board[i].owner != OwnerNone) continue;
            count = AppendSwitchChoice(choices, count, capacity,
                                       ClickChoice(CellLeft(c), CellTop(r), CellSize, CellSize,
                                                   CellLeft(c) + CellSize / 2, CellTop(r) + CellSize / 2, i));
        }
    }
    return count;
}
