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

// fadeAlpha starts at 1 so that the first visit begins like every later one (Escape
// sets it back to 1 on the way out); everything else starts at 0.
MusicGameState MusicGame = {
    0, {}, {}, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f,
    {
        {0, 1.0f, 0.0f, 0.0f, "data\\audio\\dog.ogg", nullptr},
        {1, 1.0f, 0.0f, 0.0f, "data\\audio\\pig.ogg", nullptr},
        {2, 1.0f, 0.0f, 0.0f, "data\\audio\\frog.ogg", nullptr},
        {3, 1.0f, 0.0f, 0.0f, "data\\audio\\cow.ogg", nullptr},
        {4, 1.0f, 0.0f, 0.0f, "data\\audio\\sheep.ogg", nullptr},
    },
};
// Null until InitMusicGame creates the sounds, and null again after the release.
MusicGameSoundSet MusicGameSounds = {};

namespace {

constexpr int ShapeCount = 4;
// The presentation stops once playIndex reaches this, so at most 298 animals are
// ever presented and the sequence never outgrows its 300 entries.
constexpr int16_t SequenceLimit = 299;
constexpr int16_t TrackBaseY = 350;

// A round goes from StagePresenting through StagePrompt to StageAnswer, then alternates with
// StageAdvance for each right answer. StageSuccess lengthens the sequence and StageFailure repeats
// it, both returning to StagePresenting; StageWon starts over with a sequence of one.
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

// A shape of the track: its rectangle in the pieces picture, how far it stands above
// the base line (negative raises it) and the distance to the next piece's left edge.
struct PieceShape {
    int16_t srcX1, srcY1, srcX2, srcY2;
    int16_t raise;
    int16_t advance;
};

// The track repeats these four in order, so piece n has shape n % ShapeCount and four pieces take
// 118 + 81 + 117 + 76 = 392 pixels.
const PieceShape PieceShapes[ShapeCount] = {
    {119, 0, 256, 98, 0, 118},
    {157, 120, 256, 256, -19, 81},
    {0, 158, 136, 256, 0, 117},
    {0, 0, 98, 137, -19, 76},
};

KGraphic* BackgroundPicture = nullptr;
KGraphic* AnimalPicture = nullptr;
KGraphic* PuzzlePicture = nullptr;
KGraphic* ArrowPicture = nullptr;
KGraphic* LogoPicture = nullptr;
KGraphic* QuestionPicture = nullptr;

int16_t HalfWidth(int shape) {
    return static_cast<int16_t>((PieceShapes[shape].srcX2 - PieceShapes[shape].srcX1) / 2);
}

// A picture drawn with DrawRotated tiles its texture, which must be set before the load.
enum PictureTiling : bool {
    Untiled = false,
    Tiled = true,
};

// Always returns an object, also when the picture fails to load, because the result of the load is
// not used. The caller owns it.
KGraphic* CreatePicture(const char* path, PictureTiling tiling) {
    KGraphic* picture = new KGraphic();
    if (tiling == Tiled) picture->SetRepeat(true);
    picture->LoadPicture(ResolveDataPath(path));
    return picture;
}

// Covers the animals only, not the click, good and bad sounds. Needs the sounds to exist, so it
// may run only between InitMusicGame and ReleaseMusicGame.
bool AnyVoicePlaying() {
    for (AnimalSlot& slot : MusicGame.animals) {
        if (slot.sound->IsPlaying()) return true;
    }
    return false;
}

// Empties the sequence and leaves spin, slide and fade alone; StopSpinAndSlide takes care of
// those.
void ResetMusicGame() {
    GameRandom::srand(GetMilliseconds());
    for (AnimalSlot& slot : MusicGame.animals) {
        slot.zoom = 1.0f;
        // Random starting phases from 0 to 3.3 keep the animals from swaying in step.
        slot.wobblePhase = static_cast<float>((GameRandom::rand() % 100) / 30.0);
    }
    for (int8_t& entry : MusicGame.sequence) entry = NoAnimal;
    MusicGame.stage = StageNewTrial;
    MusicGame.playIndex = 0;
    MusicGame.answerCount = 0;
}

// Lengthens the sequence by one animal and keeps the earlier ones, so entries are filled from the
// front without gaps and the first NoAnimal marks the end. After ResetMusicGame the sequence is
// empty and the trial has a single animal.
void StartTrial() {
    GameRandom::srand(GetMilliseconds());
    for (int8_t& entry : MusicGame.sequence) {
        if (entry == NoAnimal) {
            entry = static_cast<int8_t>(GameRandom::rand() % MusicAnimalCount);
            break;
        }
    }
    for (int8_t& entry : MusicGame.answers) entry = NoAnimal;
    MusicGame.playIndex = 0;
    MusicGame.stage = StagePresenting;
    MusicGame.answerCount = 0;
}

// Starts the voice and the growth together; UpdateAnimalZoom carries the zoom on from there.
void PlayAnimal(int16_t slot) {
    MusicGame.animals[slot].sound->Play();
    MusicGame.animals[slot].zoomSpeed = 0.05f;
}

bool PresentSequenceEntry(int16_t index) {
    if (MusicGame.sequence[index] == NoAnimal) return false;
    PlayAnimal(MusicGame.sequence[index]);
    return true;
}

// From rest the zoom rises by 0.05 to about 1.5 in some 10 turns, then sinks by 0.01 for some 50
// turns and stops at exactly 1.
void UpdateAnimalZoom(int16_t slot) {
    AnimalSlot& animal = MusicGame.animals[slot];
    animal.zoom += animal.zoomSpeed;
    if (animal.zoom >= 1.5f) {
        animal.zoomSpeed = -0.01f;
    } else if (animal.zoom <= 1.0f) {
        animal.zoom = 1.0f;
        animal.zoomSpeed = 0.0f;
    }
}

// Adds offset to left, and DrawTrack's left already contains it, so each unit of slideOffset moves
// the track by two pixels. A slide of 49 therefore covers 98 pixels, about the distance between
// two piece centres.
void DrawShape(int shape, int left, int16_t offset) {
    const PieceShape& s = PieceShapes[shape];
    PuzzlePicture->DrawPartBlended(s.srcX1, s.srcY1, s.srcX2, s.srcY2,
                                   static_cast<int16_t>(left + offset),
                                   static_cast<int16_t>(TrackBaseY + s.raise));
}

void DrawTrack(int16_t offset) {
    MusicGame.markerPhase += 0.08f;
    if (MusicGame.markerPhase > 6.28f) MusicGame.markerPhase = 0.0f;

    const float qw = QuestionPicture->GetWidth();
    const float qh = QuestionPicture->GetHeight();
    const int pointerShape = MusicGame.answerCount % ShapeCount;

    // The piece for the next answer is centred on x = 320 when the offset is 0; the first loop
    // draws from there to the right edge, the second goes back over the answered pieces.
    int16_t left = static_cast<int16_t>(320 - HalfWidth(pointerShape) + offset);
    int k = pointerShape;
    int j = 0;
    do {
        DrawShape(k, left, offset);
        const int16_t x = static_cast<int16_t>(left + offset + 3 + HalfWidth(k) -
                                               static_cast<int>(qw / 2));
        if (j == 0) {
            const float pulse = 1.0f + 0.1f * std::cos(MusicGame.markerPhase);
            QuestionPicture->DrawPartTransformed(0, 0, qw, qh, x, 360, 0.0f, pulse, 1.0f);
        } else {
            QuestionPicture->DrawPartBlended(0, 0, qw, qh, x, 360);
        }
        left = static_cast<int16_t>(left + PieceShapes[k].advance);
        k = (k + 1) % ShapeCount;
        j += 1;
    } while (left <= 640);

    left = static_cast<int16_t>(320 - HalfWidth(pointerShape) + offset);
    k = (MusicGame.answerCount + ShapeCount - 1) % ShapeCount;
    for (int n = MusicGame.answerCount - 1; n >= 0; --n) {
        left = static_cast<int16_t>(left - PieceShapes[k].advance);
        DrawShape(k, left, offset);
        // Pieces left of the centre were answered correctly, so the sequence itself tells which
        // animal to show on them.
        const int8_t animal = MusicGame.sequence[n];
        if (animal != NoAnimal) {
            AnimalPicture->DrawPartTransformed(
                128.0f * animal, 0, 128.0f * animal + 128, 128,
                static_cast<int16_t>(left + offset + HalfWidth(k) - 64), 335, 0.0f, 0.7f,
                1.0f);
        }
        // This piece has already been drawn, and the next lies at least 76 pixels further left,
        // out of sight even while the track slides.
        if (left < -136) break;
        k = (k + ShapeCount - 1) % ShapeCount;
    }
}

void DrawAnimals() {
    float turn = 1.0f;
    for (int i = 0; i < MusicAnimalCount; ++i) {
        AnimalSlot& animal = MusicGame.animals[i];
        const float c = static_cast<float>(animal.pictureColumn);
        const int16_t x = static_cast<int16_t>(126 * i);
        // An angle of exactly 0 means no spin is running, so the animals sway by up to 16 degrees.
        // fadeAlpha takes effect only during a spin.
        if (MusicGame.spinAngle == 0.0f) {
            animal.wobblePhase += 0.04f;
            if (animal.wobblePhase >= 6.28f) animal.wobblePhase = 0.0f;
            AnimalPicture->DrawPartTransformed(128 * c, 0, 128 * c + 128, 128, x, 155,
                                               16.0f * std::sin(animal.wobblePhase),
                                               animal.zoom, 1.0f);
        } else {
            // Flipping before each animal makes neighbours spin in opposite directions after a
            // failure; otherwise all turn the same way.
            if (MusicGame.stage == StageFailure) turn = -turn;
            AnimalPicture->DrawPartTransformed(128 * c, 0, 128 * c + 128, 128, x, 155,
                                               turn * MusicGame.spinAngle, animal.zoom,
                                               MusicGame.fadeAlpha);
        }
    }
}

// The child answers only in the answer stage, and only once every voice is silent.
bool MayAnswer() {
    return MusicGame.stage == StageAnswer && !AnyVoicePlaying() &&
           !MusicGameSounds.click->IsPlaying() && !MusicGameSounds.bad->IsPlaying();
}

// An animal takes the press inside its box (edges excluded); boxes overlap by two
// pixels, and the animal on the left wins there.
int AnswerBoxLeft(int16_t animal) { return 126 * animal + 8; }
// Matches the height at which DrawAnimals draws the animals, so the two have to change together.
constexpr int AnswerBoxTop = 155;
constexpr int AnswerBoxSize = 128;

// Reads whether the button is down, not the moment it goes down. After an answer the stage changes
// and the animal's voice starts, and MayAnswer refuses further answers until both the slide and
// the voice are over.
void HandleAnswerClick() {
    if (!MayAnswer()) return;
    if (!IsMouseButtonDown()) return;

    const int16_t mx = static_cast<int16_t>(GetMouseX());
    const int16_t my = static_cast<int16_t>(GetMouseY());
    int16_t hit = -1;
    for (int16_t i = 0; i < MusicAnimalCount; ++i) {
        const int left = AnswerBoxLeft(i);
        if (left < mx && mx < left + AnswerBoxSize && AnswerBoxTop < my &&
            my < AnswerBoxTop + AnswerBoxSize) {
            hit = i;
            break;
        }
    }
    if (hit < 0) return;

    if (MusicGame.animals[hit].sound->IsPlaying()) MusicGame.animals[hit].sound->Stop();
    PlayAnimal(hit);
    MusicGame.answers[MusicGame.answerCount] = static_cast<int8_t>(hit);

    if (hit != MusicGame.sequence[MusicGame.answerCount]) {
        MusicGameSounds.bad->Play();
        // Silences the animals, including the one just started, while the bad sound plays on.
        for (AnimalSlot& slot : MusicGame.animals) {
            if (slot.sound->IsPlaying()) slot.sound->Stop();
        }
        MusicGame.stage = StageFailure;
    } else {
        // Chosen with the count before it rises: the first answer, at count 0, gets 49. The next
        // piece then appears about where it was and slides to the centre.
        MusicGame.slideOffset = (MusicGame.answerCount % 2 == 0) ? 49 : 47;
        MusicGame.answerCount += 1;
        MusicGame.stage = StageAdvance;
    }
}

// Moves the track on by one unit a turn, so a slide takes 49 or 47 turns. Only then is the next
// entry looked at: NoAnimal there means that the whole sequence has been repeated.
void AdvanceStep() {
    MusicGame.slideOffset -= 1;
    if (MusicGame.slideOffset > 0) return;
    MusicGame.slideOffset = 0;
    MusicGame.stage = (MusicGame.sequence[MusicGame.answerCount] == NoAnimal) ? StageSuccess : StageAnswer;
}

// Because the speed grows by 0.04 a turn, the angle passes 1080 degrees after about 232 turns.
void SpinStep() {
    MusicGame.spinSpeed += 0.04f;
    MusicGame.spinAngle += MusicGame.spinSpeed;
}

// Success and failure share this step: the animals spin three turns while the track
// rolls back one piece at a time.
void ResultStep() {
    // An angle of 0 marks the first turn of the result. It must be tested before SpinStep, which
    // makes the angle positive.
    if (MusicGame.spinAngle == 0.0f) {
        if (MusicGame.stage == StageSuccess) {
            MusicGameSounds.good->Play();
        } else {
            MusicGameSounds.bad->Play();
        }
        MusicGame.slideOffset = 0;
        MusicGame.slideSpeed = 0.1f;
    }
    SpinStep();
    if (MusicGame.answerCount > 0) {
        MusicGame.slideSpeed += 0.02f;
        // The sum is cut to a whole number, so the track stands still until slideSpeed reaches 1,
        // about 45 turns after the start, and then rolls faster and faster up to 8 units a turn.
        MusicGame.slideOffset = static_cast<int16_t>(MusicGame.slideOffset + MusicGame.slideSpeed);
        if (MusicGame.slideSpeed > 8.0f) MusicGame.slideSpeed = 8.0f;
    }
    // The reverse of the choice in HandleAnswerClick, because the count has risen since: the step
    // from 0 to 1 used 49, and going back from 1 uses 49 again.
    const int16_t limit = (MusicGame.answerCount % 2 != 0) ? 49 : 47;
    if (MusicGame.slideOffset >= limit) {
        MusicGame.slideOffset = 0;
        MusicGame.answers[MusicGame.answerCount] = NoAnimal;
        MusicGame.answerCount -= 1;
        if (MusicGame.answerCount <= 0) MusicGame.answerCount = 0;
    }
    // Three turns are the minimum; with a long sequence the animals keep spinning until the track
    // is back at its first piece.
    if (MusicGame.spinAngle > 1080.0f && MusicGame.answerCount <= 0 && MusicGame.slideOffset == 0) {
        MusicGame.spinSpeed = 0.0f;
        MusicGame.spinAngle = 0.0f;
        if (MusicGame.stage == StageSuccess) {
            StartTrial();
        } else {
            // The sequence stays as it is after a failure, so the child hears the same animals
            // again from the first one.
            MusicGame.playIndex = 0;
            MusicGame.stage = StagePresenting;
        }
    }
}

// The fade reaches 0 after about 200 turns, shortly before the spin ends. PresentStep has emptied
// the sequence by then, so StartTrial begins again with one animal.
void WonStep() {
    if (MusicGame.spinAngle == 0.0f) MusicGameSounds.good->Play();
    MusicGame.fadeAlpha -= 0.005f;
    if (MusicGame.fadeAlpha <= 0.0f) MusicGame.fadeAlpha = 0.0f;
    SpinStep();
    if (MusicGame.spinAngle > 1080.0f) {
        MusicGame.spinSpeed = 0.0f;
        MusicGame.spinAngle = 0.0f;
        StartTrial();
        MusicGame.stage = StagePresenting;
        MusicGame.fadeAlpha = 1.0f;
    }
}

void PresentStep() {
    const int8_t animal = MusicGame.sequence[MusicGame.playIndex];
    if (AnyVoicePlaying()) {
        // Set again on each turn a voice sounds, so the countdown covers 50 silent turns after
        // every animal, the last one included.
        MusicGame.replayDelay = 50;
        return;
    }
    if (MusicGame.replayDelay > 0) {
        MusicGame.replayDelay -= 1;
        return;
    }
    // An empty entry ends the presentation. This relies on NoAnimal being no smaller than
    // MusicAnimalCount.
    if (animal >= MusicAnimalCount) {
        MusicGame.stage = StagePrompt;
        return;
    }
    MusicGame.playIndex += 1;
    if (MusicGame.playIndex >= SequenceLimit) {
        // The reset sets the stage to StageNewTrial, so StageWon has to be set after it.
        ResetMusicGame();
        MusicGame.stage = StageWon;
        return;
    }
    // The index has already moved on, so the entry to play is the one before it: index 0 becomes 1
    // and entry 0 sounds. An entry that cannot be played takes the step back.
    if (!PresentSequenceEntry(static_cast<int16_t>(MusicGame.playIndex - 1))) MusicGame.playIndex -= 1;
}

// Any stage without a case of its own presents, as StagePresenting does.
void RunStage() {
    switch (MusicGame.stage) {
        case StageNewTrial:
            StartTrial();
            break;
        case StagePrompt:
            // MayAnswer waits for this click to end, so the sound tells the child that answers are
            // about to be taken.
            MusicGameSounds.click->Play();
            MusicGame.stage = StageAnswer;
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
    MusicGame.spinAngle = 0.0f;
    MusicGame.spinSpeed = 0.0f;
    MusicGame.fadeAlpha = 1.0f;
    MusicGame.slideOffset = 0;
    MusicGame.slideSpeed = 0.0f;
}

// MusicGame outlives the visit and ResetMusicGame does not touch spin or slide, so they are
// cleared here; otherwise the next visit could begin in the middle of a spin.
void LeaveMusicGame() {
    StopSpinAndSlide();
    ReleaseMusicGame();
}

void RestartMusicGame() {
    StopSpinAndSlide();
    ResetMusicGame();
}

void DrawWhole(KGraphic* picture, int16_t x, int16_t y) {
    picture->DrawPartBlended(0, 0, picture->GetWidth(), picture->GetHeight(), x, y);
}

}  // namespace

void InitMusicGame() {
    BackgroundPicture = CreatePicture("data\\gfx\\musicgame\\bkzik.tga", Tiled);
    AnimalPicture = CreatePicture("data\\gfx\\musicgame\\animals.tga", Untiled);
    PuzzlePicture = CreatePicture("data\\gfx\\musicgame\\puzzles.tga", Untiled);
    ArrowPicture = CreatePicture("data\\gfx\\musicgame\\musicfleche.tga", Untiled);
    LogoPicture = CreatePicture("data\\gfx\\musicgame\\musiclogo.tga", Untiled);
    QuestionPicture = CreatePicture("data\\gfx\\mistery.tga", Untiled);

    // The slots keep their path and picture column between visits; only the sound is created anew.
    for (AnimalSlot& slot : MusicGame.animals) {
        slot.sound = NewScreenEffect(slot.soundPath, 200);
        slot.sound->SetVolume(70);
    }
    MusicGameSounds.click = NewScreenEffect("data\\audio\\click1.ogg", 200);
    MusicGameSounds.click->SetVolume(100);
    MusicGameSounds.bad = NewScreenEffect("data\\audio\\mauvais.ogg", 200);
    MusicGameSounds.bad->SetVolume(70);
    MusicGameSounds.good = NewScreenEffect("data\\audio\\bon.ogg", 200);
    MusicGameSounds.good->SetVolume(70);

    ResetMusicGame();

    StartScreenMusic("data\\audio\\ingame01.ogg", 60);
    // Installed last, because MusicGameFrame uses the pictures and sounds without null checks.
    CurrentFrameRoutine = MusicGameFrame;
}

void MusicGameFrame() {
    // After Escape the pictures are gone, so nothing below may run.
    if (AnswerEscapeAndF4(LeaveMusicGame, RestartMusicGame)) return;
    ResetView();
    MusicGame.backgroundAngle += 0.1f;
    BackgroundPicture->DrawRotated(-256, -256, 1024, 1024, 2.0f, MusicGame.backgroundAngle);
    DrawWhole(LogoPicture, 0, 0);
    DrawTrack(MusicGame.slideOffset);
    for (int16_t i = 0; i < MusicAnimalCount; ++i) UpdateAnimalZoom(i);
    DrawAnimals();
    DrawWhole(ArrowPicture, 265, 270);
    // The stage runs after the drawing, so its changes to slide, spin and stage show from the next
    // turn on.
    RunStage();
}

// The slots themselves stay, ready for InitMusicGame to fill again.
void ReleaseMusicGame() {
    ReleaseObject(BackgroundPicture);
    ReleaseObject(AnimalPicture);
    ReleaseObject(PuzzlePicture);
    ReleaseObject(ArrowPicture);
    ReleaseObject(LogoPicture);
    ReleaseObject(QuestionPicture);
    for (AnimalSlot& slot : MusicGame.animals) ReleaseObject(slot.sound);
    ReleaseObject(MusicGameSounds.click);
    ReleaseObject(MusicGameSounds.bad);
    ReleaseObject(MusicGameSounds.good);
    ReleaseObject(ScreenMusic);
}

int MusicGameSwitchChoices(int, SwitchChoice* choices, int capacity) {
    // Switches offer nothing while a click would be refused, as both go through the same test.
    if (!MayAnswer()) return 0;
    int count = 0;
    for (int16_t i = 0; i < MusicAnimalCount; ++i) {
        // The press goes to the middle of the box, 64 pixels in, well away from the two-pixel
        // overlap with its neighbours.
        const int left = AnswerBoxLeft(i);
        const SwitchChoice choice = ClickChoice(left, AnswerBoxTop, AnswerBoxSize, AnswerBoxSize,
                                                left + AnswerBoxSize / 2,
                                                AnswerBoxTop + AnswerBoxSize / 2, i);
        count = AppendSwitchChoice(choices, count, capacity, choice);
    }
    return count;
}
