// Tests of MusicGame: a scripted child repeats the presented voices, right and wrong, with the sound pulled as it plays.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/paths/paths.h"
#include "engine/sound/sound.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/music/music_game_local.h"
#include "tests/games/screen_play.h"

namespace {

using play::Turn;
using play::TurnUntil;

const MusicGameState& S() { return MusicGame; }

// Counts the animals before the first NoAnimal. The bound comes first in the condition, so a full
// sequence, which has no NoAnimal to stop at, is not read past its end.
int SequenceLength() {
    int n = 0;
    while (n < MusicSequenceSize && S().sequence[n] != NoAnimal) ++n;
    return n;
}

// Returns a copy, which can still be compared after the game has added an animal to its own
// sequence.
std::vector<int> Sequence() { return {S().sequence, S().sequence + SequenceLength()}; }

bool AnyVoicePlaying() {
    for (int i = 0; i < 5; ++i) {
        if (MusicGame.animals[i].sound->IsPlaying()) return true;
    }
    return false;
}

// No sound that holds the child's clicks back is playing.
bool ClicksTaken() {
    return !AnyVoicePlaying() && !MusicGameSounds.click->IsPlaying() &&
           !MusicGameSounds.bad->IsPlaying();
}

// The middle of the slot's hit rectangle, which lies 8 pixels right of the animal.
ScreenPoint SlotCentre(int slot) { return {126 * slot + 8 + 64, 219}; }

class MusicGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        InitMusicGame();
        ASSERT_EQ(CurrentFrameRoutine, MusicGameFrame);
    }
    // Leaves the way a child does, so that the next test in this process starts with
    // the fields Escape clears cleared.
    void TearDown() override {
        TestHost::SetMouseButton(false);
        // A test that has already left with Escape skips this. Otherwise the key opens the menu,
        // which is why the menu is released below along with the game.
        if (CurrentFrameRoutine == MusicGameFrame) play::KeyForOneTurn(KeyEscape);
        ReleaseMusicGame();
        ReleaseMainMenu();
    }

    // Runs the presentation, recording the animals as their voices start, up to the
    // turn in which the child's clicks are taken.
    // Runs the presentation, recording the animals as their voices start, up to the
    // turn in which the child's clicks are taken. Between two voices of a trial the
    // game waits 50 quiet frames.
    std::vector<int> ListenUntilTurnToAnswer() {
        std::vector<int> heard;
        int16_t lastIndex = S().playIndex;
        bool voiceBefore = AnyVoicePlaying();
        int quietTurns = 0;
        const bool reached = TurnUntil(
            [&] {
                if (S().playIndex > lastIndex && S().stage == 1) {
                    const int animal = S().sequence[S().playIndex - 1];
                    if (!heard.empty()) {
                        EXPECT_EQ(quietTurns, 50) << "quiet frames before animal " << heard.size();
                    }
                    heard.push_back(animal);
                    EXPECT_TRUE(MusicGame.animals[animal].sound->IsPlaying())
                        << "animal " << animal << " is presented with its voice";
                    EXPECT_EQ(MusicGame.animals[animal].zoomSpeed, 0.05f) << "and swells";
                    quietTurns = 0;
                } else if (!voiceBefore) {
                    ++quietTurns;
                }
                lastIndex = S().playIndex;
                voiceBefore = AnyVoicePlaying();
                return S().stage == 5 && ClicksTaken();
            },
            20000);
        EXPECT_TRUE(reached) << "the child's turn never came; stage " << int(S().stage);
        return heard;
    }

    // Does not wait for the game to be ready: a click made while a blocking sound plays is lost,
    // so callers wait for ClicksTaken first unless that loss is what they test.
    void Answer(int slot) {
        const ScreenPoint at = SlotCentre(slot);
        play::ClickAt(at.x, at.y);
    }

    // Answers the whole current sequence right; the track slides between answers.
    void AnswerSequence() {
        // Copied once up front, so the answers are checked against the sequence as it stood when
        // the child's turn began.
        const std::vector<int> sequence = Sequence();
        for (size_t n = 0; n < sequence.size(); ++n) {
            SCOPED_TRACE("answer " + std::to_string(n));
            ASSERT_TRUE(TurnUntil([] { return S().stage == 5 && ClicksTaken(); }, 5000));
            Answer(sequence[n]);
            ASSERT_EQ(S().stage, 9) << "a right answer slides the track";
            ASSERT_EQ(S().answerCount, static_cast<int>(n) + 1);
            ASSERT_EQ(S().answers[n], sequence[n]);
            // The pieces of the track alternate in width: the first answer slides it by 49, the
            // second by 47, the third by 49 again.
            ASSERT_EQ(S().slideOffset, n % 2 == 0 ? 49 : 47);
            // When the slide ends the stage is 5 if more answers are due, or 6 after the last one.
            ASSERT_TRUE(TurnUntil([] { return S().stage != 9; }, 100));
        }
    }

    // Turns of a success or failure spin, from the one after it was decided to the one
    // that leaves it. The track rolls back one piece at a time, its speed growing by
    // 0.02 a frame up to 8, the offset truncated each frame.
    int SpinTurns(int8_t stage) {
        float speed = 0.1f;
        int16_t offset = 0;
        int16_t count = S().answerCount;
        int turns = 0;
        while (S().stage == stage && turns < 2000) {
            Turn();
            ++turns;
            if (turns == 1) {
                EXPECT_TRUE(stage == 6 ? MusicGameSounds.good->IsPlaying()
                                       : MusicGameSounds.bad->IsPlaying())
                    << "the spin starts with its sound";
            }
            if (count > 0) {
                speed += 0.02f;
                offset = static_cast<int16_t>(offset + speed);
                if (speed > 8.0f) speed = 8.0f;
            }
            if (offset >= (count % 2 != 0 ? 49 : 47)) {
                offset = 0;
                count = count - 1 <= 0 ? 0 : count - 1;
            }
            if (S().stage == stage) {
                EXPECT_EQ(S().slideOffset, offset) << "turn " << turns << " of the spin";
                EXPECT_EQ(S().answerCount, count) << "turn " << turns << " of the spin";
            }
        }
        return turns;
    }
};

TEST_F(MusicGameTest, ChildRepeatsGrowingSequencesAndHearsTheSameOneAgainAfterAMistake) {
    Turn();
    ASSERT_EQ(S().stage, 1) << "the first frame starts a trial";
    ASSERT_EQ(SequenceLength(), 1);
    for (int i = 0; i < MusicSequenceSize; ++i) ASSERT_EQ(S().answers[i], NoAnimal);
    Turn();
    EXPECT_EQ(S().playIndex, 1) << "the first animal is presented on the next frame";

    for (int length = 1; length <= 3; ++length) {
        SCOPED_TRACE("sequence of " + std::to_string(length));
        const std::vector<int> sequence = Sequence();
        ASSERT_EQ(static_cast<int>(sequence.size()), length);
        const std::vector<int> heard = ListenUntilTurnToAnswer();
        if (length > 1) {
            EXPECT_EQ(heard, sequence) << "every animal of the sequence, in order";
        }
        AnswerSequence();
        ASSERT_EQ(S().stage, 6) << "the whole sequence repeated";
        EXPECT_EQ(SpinTurns(6), 232) << "three turns of spin";
        EXPECT_EQ(S().stage, 1);
        EXPECT_EQ(S().answerCount, 0) << "the track has rolled back";
        EXPECT_EQ(S().spinAngle, 0.0f);
        const std::vector<int> grown = Sequence();
        ASSERT_EQ(static_cast<int>(grown.size()), length + 1) << "one more animal";
        EXPECT_EQ(std::vector<int>(grown.begin(), grown.end() - 1), sequence);
    }

    // The sequence of four, answered right once, then wrong.
    const std::vector<int> sequence = Sequence();
    EXPECT_EQ(ListenUntilTurnToAnswer(), sequence);
    Answer(sequence[0]);
    ASSERT_TRUE(TurnUntil([] { return S().stage == 5 && ClicksTaken(); }, 5000));
    const int wrong = (sequence[1] + 1) % 5;
    Answer(wrong);
    ASSERT_EQ(S().stage, 7);
    EXPECT_EQ(S().answers[1], wrong);
    EXPECT_TRUE(MusicGameSounds.bad->IsPlaying());
    EXPECT_FALSE(AnyVoicePlaying()) << "the clicked voice is cut off";
    EXPECT_EQ(SpinTurns(7), 232);
    EXPECT_EQ(S().stage, 1);
    EXPECT_EQ(S().playIndex, 0);
    EXPECT_EQ(S().answerCount, 0);
    EXPECT_EQ(S().answers[1], NoAnimal) << "rolled back";
    EXPECT_EQ(Sequence(), sequence) << "the same sequence again";
    Turn();
    EXPECT_EQ(S().playIndex, 1) << "presented again from its start";
    ListenUntilTurnToAnswer();
    AnswerSequence();
    EXPECT_EQ(S().stage, 6);
}

TEST_F(MusicGameTest, ClicksWaitForVoicesTheClickAndTheBadSoundButNotTheGoodOne) {
    struct Case {
        const char* playing;
        std::function<SoundSample*()> sound;
        bool taken;
    };
    const Case cases[] = {
        {"nothing", [] { return nullptr; }, true},
        {"a voice", [] { return MusicGame.animals[3].sound; }, false},
        {"the click", [] { return MusicGameSounds.click; }, false},
        {"the bad sound", [] { return MusicGameSounds.bad; }, false},
        {"the good sound", [] { return MusicGameSounds.good; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("while playing ") + c.playing);
        play::KeyForOneTurn(KeyF4);
        ASSERT_EQ(S().stage, 0);
        ListenUntilTurnToAnswer();
        if (SoundSample* sound = c.sound()) {
            sound->Play();
            ASSERT_TRUE(sound->IsPlaying());
        }
        Answer(S().sequence[0]);
        EXPECT_EQ(S().answerCount, c.taken ? 1 : 0);
        EXPECT_EQ(S().stage, c.taken ? 9 : 5);
    }
}

TEST_F(MusicGameTest, TheClickThatOpensTheChildsTurnHoldsAHeldButtonBack) {
    Turn();
    const ScreenPoint at = SlotCentre(S().sequence[0]);
    TestHost::SetMouse(at.x, at.y);
    TestHost::SetMouseButton(true);
    ASSERT_TRUE(TurnUntil([] { return S().stage == 5; }, 5000));
    ASSERT_TRUE(MusicGameSounds.click->IsPlaying());
    int held = 0;
    while (MusicGameSounds.click->IsPlaying() && held < 1000) {
        EXPECT_EQ(S().answerCount, 0) << "turn " << held << " of the click";
        Turn();
        ++held;
    }
    EXPECT_GT(held, 1);
    Turn();
    EXPECT_EQ(S().answerCount, 1) << "taken once the click has ended";
    TestHost::SetMouseButton(false);
}

TEST_F(MusicGameTest, SlotRectanglesAreShiftedAndOverlapByOnePixel) {
    Turn();
    ListenUntilTurnToAnswer();
    const ScreenPoint misses[] = {{8, 200}, {100, 155}, {100, 283}, {300, 420}, {20, 100}};
    // The misses share one turn to answer, since a click outside the slots leaves the stage and
    // the answers as they were.
    for (const ScreenPoint& p : misses) {
        play::ClickAt(p.x, p.y);
        EXPECT_EQ(S().stage, 5) << "(" << p.x << ", " << p.y << ") hits nothing";
        EXPECT_EQ(S().answers[0], NoAnimal) << "(" << p.x << ", " << p.y << ")";
    }
    struct Hit {
        ScreenPoint at;
        int slot;
    };
    // A slot takes x from 126 * slot + 9 to 126 * slot + 135, both included, and y from 156 to
    // 282. That is 127 pixels in steps of 126, so x = 135 belongs to slots 0 and 1 and x = 261 to
    // slots 1 and 2; the lower slot gets it.
    const Hit hits[] = {
        {{9, 200}, 0},   {{135, 200}, 0}, {{136, 200}, 1}, {{261, 200}, 1},
        {{639, 200}, 4}, {{100, 156}, 0}, {{100, 282}, 0},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE("(" + std::to_string(h.at.x) + ", " + std::to_string(h.at.y) + ")");
        play::KeyForOneTurn(KeyF4);
        ListenUntilTurnToAnswer();
        play::ClickAt(h.at.x, h.at.y);
        EXPECT_EQ(S().answers[0], h.slot);
        // The game picks the animal, so the clicked slot may be right or wrong, and the expected
        // stage depends on which.
        EXPECT_EQ(S().stage, h.slot == S().sequence[0] ? 9 : 7);
    }
}

TEST_F(MusicGameTest, HeldButtonAnswersTheSlotUnderItEachTimeAnAnswerIsDue) {
    Turn();
    ListenUntilTurnToAnswer();
    // The first trial has a single animal. It is played through to reach a sequence of two, the
    // shortest in which a held button can answer twice.
    AnswerSequence();
    ASSERT_TRUE(TurnUntil([] { return S().stage == 1; }, 2000));
    ASSERT_EQ(SequenceLength(), 2);
    ListenUntilTurnToAnswer();
    const int held = S().sequence[0];
    const ScreenPoint at = SlotCentre(held);
    TestHost::SetMouse(at.x, at.y);
    TestHost::SetMouseButton(true);
    Turn();
    ASSERT_EQ(S().answerCount, 1);
    ASSERT_TRUE(TurnUntil([] { return S().answers[1] != NoAnimal; }, 3000));
    TestHost::SetMouseButton(false);
    EXPECT_EQ(S().answers[1], held);
    // The second answer is the same slot again, so it is right only if the sequence repeats its
    // first animal.
    EXPECT_EQ(S().stage, held == S().sequence[1] ? 9 : 7);
}

TEST_F(MusicGameTest, WrongFirstAnswerSpinsWithTheTrackStillThenPresentsAgain) {
    Turn();
    ListenUntilTurnToAnswer();
    const int animal = S().sequence[0];
    // A wrong answer is stored but not counted, so with no right answer before it the track is
    // empty and stays still. The spin still takes its full 232 turns.
    Answer((animal + 2) % 5);
    ASSERT_EQ(S().stage, 7);
    int turns = 0;
    while (S().stage == 7 && turns < 1000) {
        Turn();
        ++turns;
        ASSERT_EQ(S().slideOffset, 0) << "turn " << turns << ": nothing to roll back";
        ASSERT_EQ(S().answerCount, 0);
    }
    EXPECT_EQ(turns, 232);
    EXPECT_EQ(S().stage, 1);
    EXPECT_EQ(S().playIndex, 0);
    EXPECT_EQ(Sequence(), std::vector<int>{animal});
}

TEST_F(MusicGameTest, F4StartsANewGameInAnyStageAndDrawsNothingThen) {
    Turn();
    ListenUntilTurnToAnswer();
    Answer(S().sequence[0]);
    ASSERT_EQ(S().stage, 9);
    Turn();
    ASSERT_GT(S().slideOffset, 0);

    // The background turns in a drawn frame, so an unchanged angle shows that the frame ended
    // before drawing.
    const float angle = S().backgroundAngle;
    play::KeyForOneTurn(KeyF4);
    EXPECT_EQ(S().backgroundAngle, angle) << "the F4 frame stops before drawing";
    EXPECT_EQ(S().stage, 0);
    EXPECT_EQ(SequenceLength(), 0);
    EXPECT_EQ(S().answerCount, 0);
    EXPECT_EQ(S().slideOffset, 0) << "a new game never draws its track shifted";
    EXPECT_EQ(S().slideSpeed, 0.0f);

    // In the middle of a success spin.
    Turn();
    ListenUntilTurnToAnswer();
    AnswerSequence();
    ASSERT_EQ(S().stage, 6);
    // 60 turns are well inside the 232 of the spin and past the point where the angle and the
    // slide speed have left 0, so the resets checked below have something to clear.
    play::Turns(60);
    ASSERT_GT(S().spinAngle, 0.0f);
    ASSERT_GT(S().slideSpeed, 0.0f);
    play::KeyForOneTurn(KeyF4);
    EXPECT_EQ(S().stage, 0);
    EXPECT_EQ(S().spinAngle, 0.0f);
    EXPECT_EQ(S().spinSpeed, 0.0f);
    EXPECT_EQ(S().fadeAlpha, 1.0f);
    EXPECT_EQ(S().slideOffset, 0);
    EXPECT_EQ(S().slideSpeed, 0.0f);
    Turn();
    EXPECT_EQ(SequenceLength(), 1) << "the new game starts with one animal";
}

TEST_F(MusicGameTest, EscapeInAFailureSpinReleasesAndTheNextVisitStartsAfresh) {
    Turn();
    ListenUntilTurnToAnswer();
    Answer((S().sequence[0] + 1) % 5);
    play::Turns(30);
    ASSERT_GT(S().spinAngle, 0.0f);
    const float background = S().backgroundAngle;
    const float marker = S().markerPhase;

    play::KeyForOneTurn(KeyEscape);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_EQ(S().spinAngle, 0.0f);
    EXPECT_EQ(S().spinSpeed, 0.0f);
    EXPECT_EQ(S().fadeAlpha, 1.0f);
    EXPECT_EQ(S().slideOffset, 0);
    EXPECT_EQ(S().slideSpeed, 0.0f);
    EXPECT_EQ(MusicGameSounds.click, nullptr);
    EXPECT_EQ(MusicGame.animals[0].sound, nullptr);

    ReleaseMainMenu();
    ReleaseMusicGame();  // a second release is harmless
    InitMusicGame();
    EXPECT_EQ(S().stage, 0);
    EXPECT_EQ(SequenceLength(), 0);
    Turn();
    EXPECT_EQ(SequenceLength(), 1);
    EXPECT_FLOAT_EQ(S().backgroundAngle, background + 0.1f) << "the background turns on";
    const float nextMarker = marker + 0.08f > 6.28f ? 0.0f : marker + 0.08f;
    EXPECT_FLOAT_EQ(S().markerPhase, nextMarker) << "and so does the question mark";
}

// What the five animals look like in a spin, each turned by its sign times the angle.
std::vector<ReferencePixel> SpinningAnimals(KGraphic& animals, const int signs[5], float angle) {
    std::vector<ScreenPoint> candidates;
    for (const ScreenPoint& p : GridIn(0, 150, 640, 290, 24)) {
        if (!(p.x >= 250 && p.x < 360 && p.y >= 260)) candidates.push_back(p);  // the arrow
    }
    return OpaqueReference(
        [&] {
            for (int i = 0; i < 5; ++i) {
                const float c = static_cast<float>(MusicGame.animals[i].pictureColumn);
                animals.DrawPartTransformed(128 * c, 0, 128 * c + 128, 128,
                                            static_cast<int16_t>(126 * i), 155,
                                            signs[i] * angle, MusicGame.animals[i].zoom,
                                            1.0f);
            }
        },
        candidates);
}

TEST_F(MusicGameTest, AfterAMistakeTheAnimalsSpinBothWaysAfterSuccessAllOneWay) {
    KGraphic animals;
    animals.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\animals.tga"));
    Turn();
    ListenUntilTurnToAnswer();
    Answer((S().sequence[0] + 1) % 5);
    ASSERT_EQ(S().stage, 7);
    ParkMouse();
    play::Turns(40);
    // The animals are drawn before the spin's step of the frame.
    float angle = S().spinAngle;
    play::CapturedTurn();
    const int alternating[5] = {-1, 1, -1, 1, -1};
    ExpectFrameShows(SpinningAnimals(animals, alternating, angle), "failure spin");

    ASSERT_TRUE(TurnUntil([] { return S().stage == 5 && ClicksTaken(); }, 5000));
    Answer(S().sequence[0]);
    ASSERT_TRUE(TurnUntil([] { return S().stage == 6; }, 100));
    ParkMouse();
    play::Turns(40);
    angle = S().spinAngle;
    play::CapturedTurn();
    const int together[5] = {1, 1, 1, 1, 1};
    ExpectFrameShows(SpinningAnimals(animals, together, angle), "success spin");
}

TEST_F(MusicGameTest, DrawsLogoArrowAndTrackWhereTheyBelong) {
    Turn();
    play::CapturedTurn();
    KGraphic logo, arrow, pieces, question;
    logo.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\musiclogo.tga"));
    arrow.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\musicfleche.tga"));
    pieces.LoadPicture(ResolveDataPath("data\\gfx\\musicgame\\puzzles.tga"));
    question.LoadPicture(ResolveDataPath("data\\gfx\\mistery.tga"));
    const int lw = static_cast<int>(logo.GetWidth()), lh = static_cast<int>(logo.GetHeight());
    const int aw = static_cast<int>(arrow.GetWidth()), ah = static_cast<int>(arrow.GetHeight());
    ASSERT_GT(lw, 0);
    ASSERT_GT(aw, 0);

    // The logo's rows above the swelling animals, the whole arrow, and the second
    // piece of the track: shape 1 at x = 320 - 68 + 118 = 370, raised by 19, beside
    // the shapes and question marks that overlap it.
    const auto logoPixels = OpaqueReference(
        [&] { logo.DrawPartBlended(0, 0, lw, lh, 0, 0); },
        GridIn(0, 0, lw, std::min(lh, 120), 8));
    const auto arrowPixels = OpaqueReference(
        [&] { arrow.DrawPartBlended(0, 0, aw, ah, 265, 270); },
        GridIn(265, 270, 265 + aw, 270 + ah, 6));
    const int qw = static_cast<int>(question.GetWidth());
    const int qx = 370 + 3 + 49 - qw / 2;
    std::vector<ScreenPoint> pieceCandidates;
    for (const ScreenPoint& p : GridIn(370, 331, 469, 467, 10)) {
        const bool underQuestion = p.x >= qx && p.x < qx + qw && p.y >= 360;
        const bool nearNeighbours = p.x < 390 || p.x > 440;
        if (!underQuestion && !nearNeighbours) pieceCandidates.push_back(p);
    }
    const auto piecePixels = OpaqueReference(
        [&] { pieces.DrawPartBlended(157, 120, 256, 256, 370, 331); },
        pieceCandidates);
    // Its question mark, whole and still, until the third piece covers its right side.
    const int qh = static_cast<int>(question.GetHeight());
    const auto questionPixels = OpaqueReference(
        [&] { question.DrawPartBlended(0, 0, qw, qh, static_cast<int16_t>(qx), 360); },
        GridIn(qx, 360, std::min(qx + qw, 451), 360 + qh, 8));
    ExpectFrameShows(questionPixels, "question mark on the second piece");
    ExpectFrameShows(logoPixels, "logo");
    ExpectFrameShows(arrowPixels, "pointer arrow");
    ExpectFrameShows(piecePixels, "second track piece");
}

}  // namespace
