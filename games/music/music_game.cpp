// MusicGame: the child repeats a growing sequence of animal voices.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/music/music_game.h"

#include <cmath>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/random/random.h"
#include "engine/sound/sound.h"
#include "engine/timing/timing.h"
#include "games/music/music_game_local.h"
#include "games/screen.h"

namespace {

constexpr int AnimalCount = 5;
constexpr int ShapeCount = 4;
// The presentation stops once playIndex reaches this, so at most 298 animals are
// ever presented and the sequence never outgrows its 300 entries.
constexpr int16_t SequenceLimit = 299;
constexpr int16_t TrackBaseY = 350;

enum Stage : int8_t {
    StageNewTrial = 0,
    StagePresenting = 1,
    StagePrompt = 2,
    StageAnswer = 5,
    StageSuccess = 6,
    StageFailure = 7,
    StageWon = 8,
    StageAdvance = 9,
};

AnimalSlot animalSlots[AnimalCount] = {
    {0, 1.0f, 0.0f, 0.0f, "data\\audio\\dog.ogg", nullptr},
    {1, 1.0f, 0.0f, 0.0f, "data\\audio\\pig.ogg", nullptr},
    {2, 1.0f, 0.0f, 0.0f, "data\\audio\\frog.ogg", nullptr},
    {3, 1.0f, 0.0f, 0.0f, "data\\audio\\cow.ogg", nullptr},
    {4, 1.0f, 0.0f, 0.0f, "data\\audio\\sheep.ogg", nullptr},
};

// A shape of the track: its rectangle in the pieces picture, how far it stands above
// the base line (negative raises it) and the distance to the next piece's left edge.
struct PieceShape {
    int16_t srcX1, srcY1, srcX2, srcY2;
    int16_t raise;
    int16_t advance;
};

const PieceShape pieceShapes[ShapeCount] = {
    {119, 0, 256, 98, 0, 118},
    {157, 120, 256, 256, -19, 81},
    {0, 158, 136, 256, 0, 117},
    {0, 0, 98, 137, -19, 76},
};

// fadeAlpha starts at 1 so that the first visit begins like every later one (Escape
// sets it back to 1 on the way out); everything else starts at 0.
MusicGameState state = {0, {}, {}, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f};

KGraphic* backgroundPicture = nullptr;
KGraphic* animalPicture = nullptr;
KGraphic* puzzlePicture = nullptr;
KGraphic* arrowPicture = nullptr;
KGraphic* logoPicture = nullptr;
KGraphic* questionPicture = nullptr;
SoundSample* clickSound = nullptr;
SoundSample* badSound = nullptr;
SoundSample* goodSound = nullptr;

int16_t HalfWidth(int shape) {
    return static_cast<int16_t>((pieceShapes[shape].srcX2 - pieceShapes[shape].srcX1) / 2);
}

KGraphic* CreatePicture(const char* path, bool repeat) {
    KGraphic* picture = new KGraphic();
    if (repeat) picture->SetRepeat(true);
    picture->LoadPicture(ResolveDataPath(path));
    return picture;
}

bool AnyVoicePlaying() {
    for (AnimalSlot& slot : animalSlots) {
        if (slot.sound->IsPlaying()) return true;
    }
    return false;
}

void ResetMusicGame() {
    GameRandom::srand(GetMilliseconds());
    for (AnimalSlot& slot : animalSlots) {
        slot.zoom = 1.0f;
        slot.wobblePhase = static_cast<float>((GameRandom::rand() % 100) / 30.0);
    }
    for (int8_t& entry : state.sequence) entry = NoAnimal;
    state.stage = StageNewTrial;
    state.playIndex = 0;
    state.answerCount = 0;
}

void StartTrial() {
    GameRandom::srand(GetMilliseconds());
    for (int8_t& entry : state.sequence) {
        if (entry == NoAnimal) {
            entry = static_cast<int8_t>(GameRandom::rand() % AnimalCount);
            break;
        }
    }
    for (int8_t& entry : state.answers) entry = NoAnimal;
    state.playIndex = 0;
    state.stage = StagePresenting;
    state.answerCount = 0;
}

void PlayAnimal(int16_t slot) {
    animalSlots[slot].sound->Play();
    animalSlots[slot].zoomSpeed = 0.05f;
}

bool PresentSequenceEntry(int16_t index) {
    if (state.sequence[index] == NoAnimal) return false;
    PlayAnimal(state.sequence[index]);
    return true;
}

void UpdateAnimalZoom(int16_t slot) {
    AnimalSlot& animal = animalSlots[slot];
    animal.zoom += animal.zoomSpeed;
    if (animal.zoom >= 1.5f) {
        animal.zoomSpeed = -0.01f;
    } else if (animal.zoom <= 1.0f) {
        animal.zoom = 1.0f;
        animal.zoomSpeed = 0.0f;
    }
}

void DrawShape(int shape, int left, int16_t offset) {
    const PieceShape& s = pieceShapes[shape];
    puzzlePicture->DrawPartBlended(s.srcX1, s.srcY1, s.srcX2, s.srcY2,
                                   static_cast<int16_t>(left + offset),
                                   static_cast<int16_t>(TrackBaseY + s.raise));
}

void DrawTrack(int16_t offset) {
    state.markerPhase += 0.08f;
    if (state.markerPhase > 6.28f) state.markerPhase = 0.0f;

    const float qw = questionPicture->GetWidth();
    const float qh = questionPicture->GetHeight();
    const int pointerShape = state.answerCount % ShapeCount;

    int16_t left = static_cast<int16_t>(320 - HalfWidth(pointerShape) + offset);
    int k = pointerShape;
    int j = 0;
    do {
        DrawShape(k, left, offset);
        const int16_t x = static_cast<int16_t>(left + offset + 3 + HalfWidth(k) -
                                               static_cast<int>(qw / 2));
        if (j == 0) {
            const float pulse = 1.0f + 0.1f * std::cos(state.markerPhase);
            questionPicture->DrawPartTransformed(0, 0, qw, qh, x, 360, 0.0f, pulse, 1.0f);
        } else {
            questionPicture->DrawPartBlended(0, 0, qw, qh, x, 360);
        }
        left = static_cast<int16_t>(left + pieceShapes[k].advance);
        k = (k + 1) % ShapeCount;
        j += 1;
    } while (left <= 640);

    left = static_cast<int16_t>(320 - HalfWidth(pointerShape) + offset);
    k = (state.answerCount + ShapeCount - 1) % ShapeCount;
    for (int n = state.answerCount - 1; n >= 0; --n) {
        left = static_cast<int16_t>(left - pieceShapes[k].advance);
        DrawShape(k, left, offset);
        const int8_t animal = state.sequence[n];
        if (animal != NoAnimal) {
            animalPicture->DrawPartTransformed(
                128.0f * animal, 0, 128.0f * animal + 128, 128,
                static_cast<int16_t>(left + offset + HalfWidth(k) - 64), 335, 0.0f, 0.7f,
                1.0f);
        }
        if (left < -136) break;
        k = (k + ShapeCount - 1) % ShapeCount;
    }
}

void DrawAnimals() {
    float turn = 1.0f;
    for (int i = 0; i < AnimalCount; ++i) {
        AnimalSlot& animal = animalSlots[i];
        const float c = static_cast<float>(animal.pictureColumn);
        const int16_t x = static_cast<int16_t>(126 * i);
        if (state.spinAngle == 0.0f) {
            animal.wobblePhase += 0.04f;
            if (animal.wobblePhase >= 6.28f) animal.wobblePhase = 0.0f;
            animalPicture->DrawPartTransformed(128 * c, 0, 128 * c + 128, 128, x, 155,
                                               16.0f * std::sin(animal.wobblePhase),
                                               animal.zoom, 1.0f);
        } else {
            if (state.stage == StageFailure) turn = -turn;
            animalPicture->DrawPartTransformed(128 * c, 0, 128 * c + 128, 128, x, 155,
                                               turn * state.spinAngle, animal.zoom,
                                               state.fadeAlpha);
        }
    }
}

void HandleAnswerClick() {
    if (AnyVoicePlaying() || clickSound->IsPlaying() || badSound->IsPlaying()) return;
    if (!IsMouseButtonDown()) return;

    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    int16_t hit = -1;
    for (int16_t i = 0; i < AnimalCount; ++i) {
        const int left = static_cast<int>(126 * i + 8);
        if (left < mx && mx < left + 128 && 155 < my && my < 283) {
            hit = i;
            break;
        }
    }
    if (hit < 0) return;

    if (animalSlots[hit].sound->IsPlaying()) animalSlots[hit].sound->Stop();
    PlayAnimal(hit);
    state.answers[state.answerCount] = static_cast<int8_t>(hit);

    if (hit != state.sequence[state.answerCount]) {
        badSound->Play();
        for (AnimalSlot& slot : animalSlots) {
            if (slot.sound->IsPlaying()) slot.sound->Stop();
        }
        state.stage = StageFailure;
    } else {
        state.slideOffset = (state.answerCount % 2 == 0) ? 49 : 47;
        state.answerCount += 1;
        state.stage = StageAdvance;
    }
}

void AdvanceStep() {
    state.slideOffset -= 1;
    if (state.slideOffset > 0) return;
    state.slideOffset = 0;
    state.stage = (state.sequence[state.answerCount] == NoAnimal) ? StageSuccess : StageAnswer;
}

void SpinStep() {
    state.spinSpeed += 0.04f;
    state.spinAngle += state.spinSpeed;
}

// Success and failure share this step: the animals spin three turns while the track
// rolls back one piece at a time.
void ResultStep() {
    if (state.spinAngle == 0.0f) {
        if (state.stage == StageSuccess) {
            goodSound->Play();
        } else {
            badSound->Play();
        }
        state.slideOffset = 0;
        state.slideSpeed = 0.1f;
    }
    SpinStep();
    if (state.answerCount > 0) {
        state.slideSpeed += 0.02f;
        state.slideOffset = static_cast<int16_t>(state.slideOffset + state.slideSpeed);
        if (state.slideSpeed > 8.0f) state.slideSpeed = 8.0f;
    }
    const int16_t limit = (state.answerCount % 2 != 0) ? 49 : 47;
    if (state.slideOffset >= limit) {
        state.slideOffset = 0;
        state.answers[state.answerCount] = NoAnimal;
        state.answerCount -= 1;
        if (state.answerCount <= 0) state.answerCount = 0;
    }
    if (state.spinAngle > 1080.0f && state.answerCount <= 0 && state.slideOffset == 0) {
        state.spinSpeed = 0.0f;
        state.spinAngle = 0.0f;
        if (state.stage == StageSuccess) {
            StartTrial();
        } else {
            state.playIndex = 0;
            state.stage = StagePresenting;
        }
    }
}

void WonStep() {
    if (state.spinAngle == 0.0f) goodSound->Play();
    state.fadeAlpha -= 0.005f;
    if (state.fadeAlpha <= 0.0f) state.fadeAlpha = 0.0f;
    SpinStep();
    if (state.spinAngle > 1080.0f) {
        state.spinSpeed = 0.0f;
        state.spinAngle = 0.0f;
        StartTrial();
        state.stage = StagePresenting;
        state.fadeAlpha = 1.0f;
    }
}

void PresentStep() {
    const int8_t animal = state.sequence[state.playIndex];
    if (AnyVoicePlaying()) {
        state.replayDelay = 50;
        return;
    }
    if (state.replayDelay > 0) {
        state.replayDelay -= 1;
        return;
    }
    if (animal >= AnimalCount) {
        state.stage = StagePrompt;
        return;
    }
    state.playIndex += 1;
    if (state.playIndex >= SequenceLimit) {
        ResetMusicGame();
        state.stage = StageWon;
        return;
    }
    if (!PresentSequenceEntry(static_cast<int16_t>(state.playIndex - 1))) state.playIndex -= 1;
}

// Stages 3, 4 and anything above 9 are never set; they present, like stage 1.
void RunStage() {
    switch (state.stage) {
        case StageNewTrial:
            StartTrial();
            break;
        case StagePrompt:
            clickSound->Play();
            state.stage = StageAnswer;
            break;
        case StageAnswer:
            HandleAnswerClick();
            break;
        case StageAdvance:
            AdvanceStep();
            break;
        case StageSuccess:
        case StageFailure:
            ResultStep();
            break;
        case StageWon:
            WonStep();
            break;
        default:
            PresentStep();
            break;
    }
}

// Escape and F4 alike: F4 clears the slide too, so that a new game never draws its
// track shifted.
void StopSpinAndSlide() {
    state.spinAngle = 0.0f;
    state.spinSpeed = 0.0f;
    state.fadeAlpha = 1.0f;
    state.slideOffset = 0;
    state.slideSpeed = 0.0f;
}

void DrawWhole(KGraphic* picture, int16_t x, int16_t y) {
    picture->DrawPartBlended(0, 0, picture->GetWidth(), picture->GetHeight(), x, y);
}

}  // namespace

void InitMusicGame() {
    backgroundPicture = CreatePicture("data\\gfx\\musicgame\\bkzik.tga", true);
    animalPicture = CreatePicture("data\\gfx\\musicgame\\animals.tga", false);
    puzzlePicture = CreatePicture("data\\gfx\\musicgame\\puzzles.tga", false);
    arrowPicture = CreatePicture("data\\gfx\\musicgame\\musicfleche.tga", false);
    logoPicture = CreatePicture("data\\gfx\\musicgame\\musiclogo.tga", false);
    questionPicture = CreatePicture("data\\gfx\\mistery.tga", false);

    for (AnimalSlot& slot : animalSlots) {
        slot.sound = NewScreenEffect(slot.soundPath, 200);
        slot.sound->SetVolume(70);
    }
    clickSound = NewScreenEffect("data\\audio\\click1.ogg", 200);
    clickSound->SetVolume(100);
    badSound = NewScreenEffect("data\\audio\\mauvais.ogg", 200);
    badSound->SetVolume(70);
    goodSound = NewScreenEffect("data\\audio\\bon.ogg", 200);
    goodSound->SetVolume(70);

    ResetMusicGame();

    StartScreenMusic("data\\audio\\ingame01.ogg", 60);
    CurrentFrameRoutine = MusicGameFrame;
}

void MusicGameFrame() {
    if (IsKeyDown(KeyEscape)) {
        StopSpinAndSlide();
        ReleaseMusicGame();
        ReturnToMenu();
        return;
    }
    if (IsKeyDown(KeyF4)) {
        StopSpinAndSlide();
        ResetMusicGame();
        return;
    }
    ResetView();
    state.backgroundAngle += 0.1f;
    backgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, state.backgroundAngle);
    DrawWhole(logoPicture, 0, 0);
    DrawTrack(state.slideOffset);
    for (int16_t i = 0; i < AnimalCount; ++i) UpdateAnimalZoom(i);
    DrawAnimals();
    DrawWhole(arrowPicture, 265, 270);
    RunStage();
}

void ReleaseMusicGame() {
    ReleaseObject(backgroundPicture);
    ReleaseObject(animalPicture);
    ReleaseObject(puzzlePicture);
    ReleaseObject(arrowPicture);
    ReleaseObject(logoPicture);
    ReleaseObject(questionPicture);
    for (AnimalSlot& slot : animalSlots) ReleaseObject(slot.sound);
    ReleaseObject(clickSound);
    ReleaseObject(badSound);
    ReleaseObject(goodSound);
    ReleaseObject(ScreenMusic);
}

const MusicGameState& ReadMusicGameState() { return state; }

const AnimalSlot& ReadMusicAnimalSlot(int slot) { return animalSlots[slot]; }

MusicGameSounds ReadMusicGameSounds() { return {clickSound, badSound, goodSound}; }
