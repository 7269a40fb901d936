// The switches' scanner: its options, stepping and choosing through the engine's pointer, stages, Home, the bounce, one switch's timing and tick, the ring on screen, a mouse that helps.
// SPDX-License-Identifier: GPL-3.0-or-later
// Each test runs in a process of its own under ctest: the scanner, the menu and the
// games keep their state for the whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/switch_scan.h"
#include "app/switch_scan_local.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "games/menu/main_menu.h"
#include "games/music/music_game.h"
#include "games/screens.h"
#include "games/slice/slice_game.h"
#include "games/tictactoe/tictactoe_game.h"
#include "platform/test/test_host.h"
#include "tests/sound/device_watch.h"
#include "tests/support/host_fixture.h"

namespace {

// --- The options.

struct OptionCase {
    std::vector<const char*> arguments;
    SwitchMode mode;
    // For a refused command line this is 2000 again, the same step that an empty command line
    // gives.
    uint32_t stepMilliseconds;
    // True when exactly one line must reach stderr; false means that nothing may be written there.
    bool logged;
};

// One wrong value throws out the whole command line, the good part too: "--switches=1" with
// "--scan-seconds=0" must end as Off and 2000, not as one switch with the usual step. A right step
// without a mode is kept quietly, so "--scan-seconds=3" alone gives Off and 3000. The last row has
// two wrong values and still expects a single line of log.
const OptionCase OptionCases[] = {
    {{}, SwitchMode::Off, 2000, false},
    {{"--switches=1"}, SwitchMode::OneSwitch, 2000, false},
    {{"--switches=2"}, SwitchMode::TwoSwitches, 2000, false},
    {{"--switches=1", "--scan-seconds=1"}, SwitchMode::OneSwitch, 1000, false},
    {{"--switches=1", "--scan-seconds=1.5"}, SwitchMode::OneSwitch, 1500, false},
    {{"--scan-seconds=5", "--switches=1"}, SwitchMode::OneSwitch, 5000, false},
    {{"--switches=1", "--scan-seconds=3.0"}, SwitchMode::OneSwitch, 3000, false},
    {{"--scan-seconds=3"}, SwitchMode::Off, 3000, false},
    {{"--lang=fr", "--switches=2", "game"}, SwitchMode::TwoSwitches, 2000, false},
    {{"--switches=3"}, SwitchMode::Off, 2000, true},
    {{"--switches=0"}, SwitchMode::Off, 2000, true},
    {{"--switches="}, SwitchMode::Off, 2000, true},
    {{"--switches=2x"}, SwitchMode::Off, 2000, true},
    {{"--switches=1", "--scan-seconds=0"}, SwitchMode::Off, 2000, true},
    {{"--switches=1", "--scan-seconds=abc"}, SwitchMode::Off, 2000, true},
    {{"--switches=1", "--scan-seconds=2.5"}, SwitchMode::Off, 2000, true},
    {{"--switches=1", "--scan-seconds=-2"}, SwitchMode::Off, 2000, true},
    {{"--switches=1", "--scan-seconds="}, SwitchMode::Off, 2000, true},
    {{"--switches=3", "--scan-seconds=abc"}, SwitchMode::Off, 2000, true},
};

// Every argument brings its own leading space, so the caller's "arguments:" needs none after the
// colon. An empty list gives " (none)", which keeps the trace of the first row readable.
std::string Joined(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* argument : arguments) text += std::string(" ") + argument;
    return text.empty() ? " (none)" : text;
}

TEST(SwitchOptionsTest, EachCommandLineGivesItsSettingsAndAWrongValueOneLineOfLog) {
    for (const OptionCase& option : OptionCases) {
        SCOPED_TRACE("arguments:" + Joined(option.arguments));
        // The program's own name takes the first place, as in the argv of main, so the arguments
        // under test begin at index 1.
        std::vector<const char*> argv = {"kipolo"};
        argv.insert(argv.end(), option.arguments.begin(), option.arguments.end());
        ::testing::internal::CaptureStderr();
        const SwitchSettings settings = ReadSwitchOptions(static_cast<int>(argv.size()), argv.data());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<int>(settings.mode), static_cast<int>(option.mode));
        EXPECT_EQ(settings.stepMilliseconds, option.stepMilliseconds);
        // Lines are counted by their line ends, so a message without a closing newline would count
        // as none.
        const long lines = std::count(log.begin(), log.end(), '\n');
        EXPECT_EQ(lines, option.logged ? 1 : 0) << "the log said: " << log;
    }
}

// --- The scanner on screen.

constexpr float LightR = 1.0f, LightG = 0.95f, LightB = 0.55f;
constexpr float DarkR = 0.08f, DarkG = 0.06f, DarkB = 0.22f;

// Compares red, green and blue, each within 12 of the wanted value, and ignores alpha. The dark
// colour becomes 20, 15, 56, so the black of the test's screen does not pass for it: its green
// alone is 15 away. The light colour becomes 255, 242, 140.
bool Near(const Pixel& p, float r, float g, float b) {
    auto close = [](uint8_t v, float want) { return std::abs(static_cast<int>(v) - static_cast<int>(want * 255)) <= 12; };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
}

// A screen of the test's own: black, and it keeps what the mouse did in each frame.
struct FrameSeen {
    int32_t x, y;
    bool down;
    // The engine's running number of the press. Two frames with the button down and the same
    // number belong to one press, which is how the tests tell a drag from a second click.
    uint32_t press;
};
// One entry for every frame the test's screen has drawn, oldest first. It grows until somebody
// clears it, so a test that judges only one action clears it just before.
std::vector<FrameSeen> Seen;
void RecordingFrame() {
    // Repainting the whole screen each frame wipes the last ring and cursor, so any pixel that is
    // not black was drawn over this frame in the same turn.
    FillRect(0, 0, 640, 480, 0, 0, 0, 1);
    Seen.push_back({GetMouseX(), GetMouseY(), IsMouseButtonDown(), MousePressNumber()});
}

// All test choices are 60 by 40 with the press point in the middle: Choice(100, 200, 1) is pressed
// at (130, 220). The coordinates that the tests expect, such as 130 or 330, come from this sum.
constexpr SwitchChoice Choice(int16_t x, int16_t y, uint16_t id, SwitchPress press = SwitchPress::Click,
                              uint8_t nextStage = 0, uint8_t clicks = 1, SwitchMark mark = SwitchMark::None) {
    // The values are matched to the fields of SwitchChoice by position alone, so a change in the
    // order of its fields has to be followed here.
    return {x, y, 60, 40, static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 20), clicks, press, mark,
            nextStage, id};
}

// The test's table: what each stage answers now; a test changes it between turns.
std::vector<SwitchChoice> StageChoices[3];
// Stages outside 0 to 2 answer that they have no choices, and a list longer than the caller's
// array is cut to its capacity. The table is read afresh on every call, so a change made by a test
// counts from the next call on.
int TableChoices(int stage, SwitchChoice* choices, int capacity) {
    if (stage < 0 || stage > 2) return 0;
    const int count = std::min(capacity, static_cast<int>(StageChoices[stage].size()));
    std::copy(StageChoices[stage].begin(), StageChoices[stage].begin() + count, choices);
    return count;
}

// The two values of -1 stand where the entry of a later test puts its home button, 592 and 8.
const ScreenEntry RecordingScreen = {"recording", nullptr, RecordingFrame, nullptr, TableChoices, -1, -1, 0};

// Runs the scanner one turn at a time against a made-up screen or the real ones. A test fills
// StageChoices, sets CurrentFrameRoutine, calls Start and then Turn or Press. After each turn
// Frame holds the picture, and Seen what the test's own screen was told about the mouse.
class SwitchScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        LoadTestCursor();
        LoadHomeButton(ResolveDataPath("data\\gfx\\home.tga"));
        // The tests of the tick measure the loudest sample of a turn, and music playing underneath
        // would spoil that measure.
        MusicEnabled = 0;
        TestHost::SetClockStep(1000);
        TestHost::ReleaseAllKeys();
        TestHost::SetMouseButton(false);
        // No choice in these tests has its press point here, so PointerOn answers -1 until the
        // scanner has moved the pointer itself.
        TestHost::SetMouse(637, 3);
        Seen.clear();
        for (auto& stage : StageChoices) stage.clear();
        // The test's own screen is the default. A test that wants the real screens sets this to
        // null before its first turn.
        Screen = &RecordingScreen;
    }
    void TearDown() override {
        StopSwitchScanning();
        CurrentFrameRoutine = nullptr;
    }

    static void Start(SwitchMode mode, uint32_t stepMilliseconds = 2000) {
        SwitchSettings settings;
        settings.mode = mode;
        settings.stepMilliseconds = stepMilliseconds;
        StartSwitchScanning(settings);
    }

    // One main-loop turn, its frame captured and its share of sound pulled; answers
    // the loudest sample. With a screen entry of the test's own, the scanner reads it
    // in place of the screens' table.
    int Turn() {
        // The capture has to be ordered before the turn, because the frame is presented inside it,
        // and can be collected only afterwards.
        TestHost::CaptureNextFrame();
        if (Screen) TurnOverTestScreen();
        else RunMainLoopTurn();
        TestHost::TakeCapturedFrame(&Frame);
        return PullTurnOfAudio();
    }
    // The order matters: the scanner runs after the input turn has begun and before the frame
    // routine, so the screen sees the pointer and button that the scanner set in this same turn.
    // Home button, ring and cursor are drawn after the routine, or the screen's black fill would
    // cover them, and the finished picture is presented last.
    void TurnOverTestScreen() {
        // Remembered before the home button, the scanner and the frame routine run, since each of
        // them may lead to another screen. The comparison further down then reports a change
        // whichever of them caused it.
        const FrameRoutine before = CurrentFrameRoutine;
        BeginInputTurn();
        CheckHomeButton();
        // The test's entry holds only while its own frame routine is current. Once something has
        // led to another screen, the entry from the screens' table takes over.
        RunSwitchScanFor(Screen->frame == CurrentFrameRoutine ? Screen : CurrentScreen());
        if (CurrentFrameRoutine) CurrentFrameRoutine();
        EndInputTurn();
        if (CurrentFrameRoutine != before) NoteScreenChange(IsGameScreenCurrent());
        ResetView();
        DrawHomeButton();
        DrawSwitchHighlight();
        DrawMouseCursor();
        PresentFrame(true);
    }
    void Turns(int n) {
        for (int i = 0; i < n; ++i) Turn();
    }
    // A switch pressed for about this long by the engine's clock, then let go.
    void Press(uint8_t key, uint32_t milliseconds = 80) {
        TestHost::SetKey(key, true);
        // The key stays down for whole turns, so the real time is the asked one or slightly more.
        // The unsigned difference stays right even if the clock wraps round.
        const uint32_t from = GetMilliseconds();
        while (GetMilliseconds() - from < milliseconds) Turn();
        TestHost::SetKey(key, false);
        // One turn with the key up lets the scanner see the release. Without it, two calls in a
        // row would look like one long press.
        Turn();
    }
    // The choice of the test's table the pointer rests on, by its id; -1 for none.
    static int PointerOn(int stage = 0) {
        // The pointer is the one the game sees, and it must match the press point exactly. The
        // search goes through the table as it is now, so after a test has moved its choices the
        // answer refers to their new places.
        for (const SwitchChoice& choice : StageChoices[stage]) {
            if (GetMouseX() == choice.pressX && GetMouseY() == choice.pressY) return choice.id;
        }
        return -1;
    }

    const ScreenEntry* Screen = nullptr;
    TestHost::CapturedFrame Frame;
};

// The menu's own choices, through the screens' table in the main loop's own turns.
TEST_F(SwitchScanTest, TwoSwitchesSpaceStepsTheMenuAndEnterOnAButtonStartsItsGame) {
    Screen = nullptr;
    InitMainMenu();
    Start(SwitchMode::TwoSwitches);
    SwitchChoice choices[MaxSwitchChoices];
    const int count = MainMenuSwitchChoices(0, choices, MaxSwitchChoices);
    // With fewer than two choices a step would leave the pointer where it was, and the loop below
    // would prove nothing.
    ASSERT_GE(count, 2);
    Turns(3);
    EXPECT_EQ(GetMouseX(), choices[0].pressX) << "the pointer does not rest on the first choice";
    EXPECT_EQ(GetMouseY(), choices[0].pressY);
    // Once round, back to the first: stepping presses nothing.
    for (int i = 1; i <= count; ++i) {
        Press(KeySpace);
        // The remainder brings the last step back to the start: with five choices, step 5 expects
        // choice 0.
        const SwitchChoice& lit = choices[i % count];
        EXPECT_EQ(GetMouseX(), lit.pressX) << "step " << i;
        EXPECT_EQ(GetMouseY(), lit.pressY) << "step " << i;
        EXPECT_FALSE(IsMouseButtonDown());
        // Four pixels left of the choice's edge at mid-height lies in the light band of the ring.
        EXPECT_TRUE(Near(CapturedFramePixel(Frame, lit.x - 4, lit.y + lit.height / 2), LightR, LightG, LightB))
            << "no ring at choice " << i % count;
    }
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "stepping pressed something";
    int music = -1;
    for (int i = 0; i < count; ++i) {
        // The button is recognised by the middle of its rectangle, (528, 79) in whole numbers, and
        // not by its place in the list, so a new order of the menu's choices does not break the
        // test.
        if (choices[i].pressX == (455 + 602) / 2 && choices[i].pressY == (6 + 153) / 2) music = i;
    }
    ASSERT_GE(music, 0) << "the music game's button is not among the menu's choices";
    // The full round above ended on choice 0, so as many steps as the button's index lead exactly
    // to it.
    for (int i = 0; i < music; ++i) Press(KeySpace);
    Press(KeyReturn);
    EXPECT_EQ(CurrentFrameRoutine, MusicGameFrame) << "Enter on the music game's button did not start it";
}

TEST_F(SwitchScanTest, TheRingShowsItsLightAndDarkBandsAtTheChoiceAndATurnMarkInside) {
    StageChoices[0] = {Choice(100, 200, 1, SwitchPress::Click, 0, 1, SwitchMark::TurnLeft), Choice(300, 200, 2)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    // Over the whole pulse, at every frame, going out from the left edge at mid-height:
    // dark, then light, then dark again, and nothing of the ring far from it.
    for (int frame = 0; frame < 90; ++frame) {
        Turn();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const int y = 220;
        int firstDark = -1, light = -1, lastDark = -1;
        // Walks outwards from 4 pixels inside the left edge to 14 outside it, from x = 104 down to
        // 86. That leaves room for the ring to move with its pulse.
        for (int x = 100 + 4; x >= 100 - 14; --x) {
            const Pixel p = CapturedFramePixel(Frame, x, y);
            // The order of the bands is part of the check: light counts only after a dark pixel,
            // and the outer dark only after light. Pixels that match neither colour, such as
            // blended edges or the black ground, are passed over.
            if (Near(p, DarkR, DarkG, DarkB)) {
                if (light < 0 && firstDark < 0) firstDark = x;
                if (light >= 0) lastDark = x;
            } else if (Near(p, LightR, LightG, LightB)) {
                if (firstDark >= 0 && light < 0) light = x;
            }
        }
        EXPECT_GE(firstDark, 0) << "no dark band inside the light one";
        EXPECT_GE(light, 0) << "no light band";
        EXPECT_GE(lastDark, 0) << "no dark band outside the light one";
        // The middle of the first choice. The screen beneath is black, so light here can come only
        // from the mark.
        const Pixel centre = CapturedFramePixel(Frame, 130, 220);
        EXPECT_TRUE(Near(centre, LightR, LightG, LightB))
            << "no turn mark at the centre: " << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
        const Pixel other = CapturedFramePixel(Frame, 300 - 5, 220);
        EXPECT_EQ(other.r + other.g + other.b, 0) << "a ring on the choice that is not lit";
    }
}

TEST_F(SwitchScanTest, HomeEndsAGamesCycleAndLeavesItForTheMenu) {
    Screen = nullptr;
    InitTicTacToeGame();
    ASSERT_EQ(CurrentFrameRoutine, TicTacToeGameFrame);
    Start(SwitchMode::TwoSwitches);
    const ScreenEntry* game = CurrentScreen();
    ASSERT_NE(game, nullptr);
    // The pointer rests on Home 20 pixels in from its corner on both axes.
    const int homeX = game->homeX + 20, homeY = game->homeY + 20;
    Turns(3);
    // The limit of steps turns a missing Home into a failed check below instead of an endless
    // loop.
    for (int step = 0; step < MaxSwitchChoices + 1 && GetMouseX() != homeX; ++step) Press(KeySpace);
    ASSERT_EQ(GetMouseX(), homeX) << "Home is not among the game's choices";
    ASSERT_EQ(GetMouseY(), homeY);
    Turn();
    EXPECT_TRUE(Near(CapturedFramePixel(Frame, game->homeX - 4, homeY), LightR, LightG, LightB))
        << "no ring around the home button";
    Press(KeyReturn);
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame) << "choosing Home did not leave the game";
}

struct BounceCase {
    uint8_t key;
    uint32_t milliseconds;
    // How many choices further the ring must be after the press; 0 means that the press was too
    // short to count.
    int steps;
};

TEST_F(SwitchScanTest, APressCountsOnceAfterFiftyMillisecondsAndNotBefore) {
    // The row of 3000 ms shows that a held key does not repeat: it steps once, just like 80 ms.
    // The Enter of 20 ms must not click either.
    const BounceCase cases[] = {{KeySpace, 20, 0}, {KeySpace, 40, 0}, {KeySpace, 80, 1}, {KeySpace, 3000, 1},
                                {KeyReturn, 20, 0}};
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2), Choice(300, 100, 3), Choice(400, 100, 4)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    Turns(3);
    for (const BounceCase& bounce : cases) {
        SCOPED_TRACE((bounce.key == KeySpace ? "Space for " : "Enter for ") + std::to_string(bounce.milliseconds) +
                     " ms");
        // The ids rise by one along the cycle, so their difference is the number of steps. The
        // rows make two steps in all, from 1 to 3, and never wrap from 4 to 1, which would give
        // -3.
        const int before = PointerOn();
        Seen.clear();
        Press(bounce.key, bounce.milliseconds);
        Turns(2);
        const int after = PointerOn();
        EXPECT_EQ(after - before, bounce.steps) << "lit before: " << before << ", after: " << after;
        for (const FrameSeen& seen : Seen) EXPECT_FALSE(seen.down) << "a press that should not count clicked";
    }
}

TEST_F(SwitchScanTest, AClickIsThreeFramesDownThreeUpAndTheNextSwitchWaitsForItsClicks) {
    StageChoices[0] = {Choice(100, 100, 1, SwitchPress::Click, 0, 2), Choice(200, 100, 2)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    Turns(3);
    const uint32_t pressBefore = MousePressNumber();
    TestHost::SetKey(KeyReturn, true);
    while (Seen.empty() || !Seen.back().down) Turn();
    TestHost::SetKey(KeyReturn, false);
    // Space while the clicks are under way is not taken.
    TestHost::SetKey(KeySpace, true);
    // The loop above stopped at the first frame with the button down. Eleven more make twelve, the
    // whole length of two clicks of three frames down and three up, so Space is let go just as
    // they end.
    Turns(11);
    TestHost::SetKey(KeySpace, false);
    Turns(3);
    std::string pattern;
    bool started = false;
    for (const FrameSeen& seen : Seen) {
        // Frames from before the first click are still in the list and are skipped here; from then
        // on every frame counts, up or down.
        started = started || seen.down;
        if (!started) continue;
        pattern += seen.down ? 'D' : 'U';
        EXPECT_EQ(seen.x, 130);
        EXPECT_EQ(seen.y, 120);
    }
    EXPECT_EQ(pattern.substr(0, 12), "DDDUUUDDDUUU");
    EXPECT_EQ(pattern.find('D', 12), std::string::npos) << "more clicks than the choice asks: " << pattern;
    EXPECT_EQ(MousePressNumber() - pressBefore, 2u) << "each click is one new press";
    EXPECT_EQ(PointerOn(), 1) << "the Space held during the clicks stepped";
}

TEST_F(SwitchScanTest, ALiftDragsAlongTheSecondStageAndADropLetsGoThere) {
    // The last argument is the next stage: choosing this piece holds the button down and goes on
    // to stage 1. The drops keep the default of 0 and so lead back to the first stage.
    StageChoices[0] = {Choice(100, 100, 1, SwitchPress::Lift, 1)};
    StageChoices[1] = {Choice(100, 300, 21, SwitchPress::Drop), Choice(300, 300, 22, SwitchPress::Drop)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    Turns(3);
    Press(KeyReturn);
    Turns(4);
    EXPECT_EQ(PointerOn(1), 21) << "the second stage does not begin with its first choice";
    EXPECT_TRUE(IsMouseButtonDown()) << "the lifted piece was let go";
    // If the button came up and went down again between two turns of the test, only this number
    // would show it.
    const uint32_t press = MousePressNumber();
    Press(KeySpace);
    EXPECT_EQ(PointerOn(1), 22);
    EXPECT_TRUE(IsMouseButtonDown()) << "the button came up while the ring stepped";
    EXPECT_EQ(MousePressNumber(), press) << "stepping began a new press";
    Seen.clear();
    Press(KeyReturn);
    Turns(6);
    EXPECT_FALSE(IsMouseButtonDown()) << "the drop did not let go";
    ASSERT_FALSE(Seen.empty());
    bool letGoAtShadow = false;
    for (size_t i = 1; i < Seen.size(); ++i) {
        // Looks for a frame with the button down followed by one with it up. The pointer must
        // already be at (330, 320), the middle of the second shadow, in the frame that lets go.
        // With several releases the last one decides.
        if (Seen[i - 1].down && !Seen[i].down) letGoAtShadow = Seen[i].x == 330 && Seen[i].y == 320;
    }
    EXPECT_TRUE(letGoAtShadow) << "the button was not let go at the second shadow";
    EXPECT_EQ(PointerOn(0), 1) << "after the drop the first stage does not come back";
}

TEST_F(SwitchScanTest, AStageWithoutChoicesGoesBackToTheFirstAndLetsGo) {
    // The lift leads to stage 2, whose list SetUp left empty.
    StageChoices[0] = {Choice(100, 100, 1, SwitchPress::Lift, 2), Choice(200, 100, 2)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    Turns(3);
    Press(KeyReturn);
    Turns(6);
    EXPECT_FALSE(IsMouseButtonDown()) << "the button stays down on a stage that has nothing";
    EXPECT_EQ(PointerOn(0), 1);
}

TEST_F(SwitchScanTest, TheRingStaysOnAMovingChoiceAndGoesToTheNextWhenItsChoiceVanishes) {
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2), Choice(300, 100, 3)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    Turns(3);
    Press(KeySpace);
    ASSERT_EQ(PointerOn(), 2);
    // The choices ride along and change places: the ring keeps to id 2.
    StageChoices[0] = {Choice(150, 140, 3), Choice(10, 140, 2), Choice(250, 140, 1)};
    Turns(2);
    EXPECT_EQ(PointerOn(), 2);
    // The moved choice starts at x = 10, so its press point is at 40. This shows that the pointer
    // followed it and did not stay at the old 230.
    EXPECT_EQ(GetMouseX(), 40);
    // Choice 2 goes (a card turned): the ring goes to the one after it, 1.
    StageChoices[0] = {Choice(150, 140, 3), Choice(250, 140, 1)};
    Turns(2);
    EXPECT_EQ(PointerOn(), 1);
}

// While a game offers nothing but Home, the ring is on Home; when its choices come
// back the cycle starts again at the first, with one switch as with two.
TEST_F(SwitchScanTest, ChoicesComingBackAfterOnlyHomeStartTheCycleAgain) {
    // Like the usual test screen, but with a home button at (592, 8). The pointer therefore rests
    // at (612, 28) when Home is chosen.
    const ScreenEntry game = {"recording game", nullptr, RecordingFrame, nullptr, TableChoices, 592, 8, 0};
    for (SwitchMode mode : {SwitchMode::TwoSwitches, SwitchMode::OneSwitch}) {
        StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2)};
        Screen = &game;
        CurrentFrameRoutine = RecordingFrame;
        Start(mode);
        Turns(3);
        ASSERT_EQ(PointerOn(), 1);
        StageChoices[0].clear();
        Turns(3);
        EXPECT_EQ(GetMouseX(), 612) << "the ring is not on Home while the game offers nothing";
        EXPECT_EQ(GetMouseY(), 28);
        StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2)};
        Turns(3);
        EXPECT_EQ(PointerOn(), 1) << "the cycle did not start again at the first choice";
        // Ends the scan so that the second mode starts afresh and takes over no place in the cycle
        // from the first.
        StopSwitchScanning();
    }
}

TEST_F(SwitchScanTest, OneSwitchStepsAtItsIntervalRestsLongerOnANewScreenAndTicks) {
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2), Choice(300, 100, 3)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::OneSwitch, 1000);
    const uint32_t start = GetMilliseconds();
    // Stays -1 until the pointer reaches a first choice, so that arrival is not counted as a step.
    int lit = -1;
    std::vector<uint32_t> stepTimes;
    std::vector<int> tickLoudness;
    int loudestBetweenSteps = 0;
    // Four steps are due at about 2000, 3000, 4000 and 5000 ms. The limit of 8000 ends the loop if
    // the scanner never steps.
    while (stepTimes.size() < 4 && GetMilliseconds() - start < 8000) {
        const int loudness = Turn();
        const int now = PointerOn();
        if (lit != -1 && now != lit) {
            stepTimes.push_back(GetMilliseconds() - start);
            // Takes the louder of this turn and one more, since the tick may sound only in the
            // turn after the pointer has moved. The extra turn is also why the pointer is read
            // again at the end of the loop.
            tickLoudness.push_back(std::max(loudness, Turn()));
        } else if (lit != -1) {
            // Covers only the turns in which the pointer stayed, so a tick must have died away
            // within the two turns measured at its step.
            loudestBetweenSteps = std::max(loudestBetweenSteps, loudness);
        }
        lit = PointerOn();
    }
    ASSERT_EQ(stepTimes.size(), 4u);
    EXPECT_NEAR(static_cast<double>(stepTimes[0]), 2000, 60) << "the first choice of a new screen rests two steps";
    for (size_t i = 1; i < stepTimes.size(); ++i)
        EXPECT_NEAR(static_cast<double>(stepTimes[i] - stepTimes[i - 1]), 1000, 60) << "step " << i;
    for (int loudness : tickLoudness) EXPECT_GT(loudness, 300) << "no tick at a step";
    EXPECT_LT(loudestBetweenSteps, 100) << "sound between the steps";
}

TEST_F(SwitchScanTest, TheTickFollowsTheEffectsVolumeAndNotTheMusics) {
    struct Row {
        int effects, music;
        bool heard;
    };
    // The middle row is the telling one: with music at full and effects at 0 the tick must be
    // silent.
    const Row rows[] = {{100, 0, true}, {0, 100, false}, {100, 100, true}};
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2), Choice(300, 100, 3)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::OneSwitch, 1000);
    Turn();
    for (const Row& row : rows) {
        SCOPED_TRACE("effects at " + std::to_string(row.effects) + " %, music at " + std::to_string(row.music) +
                     " %");
        SetMasterVolumes(row.effects, row.music);
        const int lit = PointerOn();
        int loudness = 0;
        // Each turn overwrites the loudness, so after the loop it belongs to the turn of the step
        // alone. The limit of 300 turns ends the wait if no step comes.
        for (int turn = 0; turn < 300 && PointerOn() == lit; ++turn) loudness = Turn();
        ASSERT_NE(PointerOn(), lit) << "no step";
        loudness = std::max(loudness, Turn());
        EXPECT_EQ(loudness > 300, row.heard) << "loudest sample at the step: " << loudness;
    }
    // The volumes belong to the engine and not to the fixture, so they are set back for whatever
    // runs next in the same process.
    SetMasterVolumes(100, 100);
}

TEST_F(SwitchScanTest, OneSwitchChoosesWithSpaceEnterAClickOrATap) {
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2)};
    CurrentFrameRoutine = RecordingFrame;
    // A long step keeps the ring on the first choice throughout, so each of the four ways of
    // pressing is expected at x = 130.
    Start(SwitchMode::OneSwitch, 5000);
    Turns(3);
    auto pressesOf = [](const std::vector<FrameSeen>& seen) {
        int presses = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            // A press is counted where the button goes from up to down, and also when the very
            // first frame already has it down.
            if (seen[i].down && (i == 0 || !seen[i - 1].down)) {
                ++presses;
                EXPECT_EQ(seen[i].x, 130) << "the press is not at the lit choice";
            }
        }
        return presses;
    };
    Seen.clear();
    Press(KeySpace);
    Turns(8);
    EXPECT_EQ(pressesOf(Seen), 1) << "Space";
    Seen.clear();
    Press(KeyReturn);
    Turns(8);
    EXPECT_EQ(pressesOf(Seen), 1) << "Enter";
    Seen.clear();
    // The real mouse is still in the corner where SetUp put it, yet the press has to arrive at the
    // lit choice.
    TestHost::SetMouseButton(true);
    Turns(2);
    TestHost::SetMouseButton(false);
    Turns(8);
    EXPECT_EQ(pressesOf(Seen), 1) << "a click of a switch that acts as a mouse";
    EXPECT_TRUE(IsSwitchScanShown()) << "a click without moving took the switches away";
    Seen.clear();
    // No choice lies under this point: with one switch the place of a tap does not matter, only
    // that it happened.
    TestHost::SetFinger(500, 400, true);
    Turns(2);
    TestHost::SetFinger(500, 400, false);
    Turns(8);
    EXPECT_EQ(pressesOf(Seen), 1) << "a tap anywhere";
    EXPECT_TRUE(IsSwitchScanShown());
}

TEST_F(SwitchScanTest, AMovingMouseShowsTheCursorAndPlaysTillTheNextSwitchPress) {
    StageChoices[0] = {Choice(100, 100, 1), Choice(200, 100, 2)};
    CurrentFrameRoutine = RecordingFrame;
    Start(SwitchMode::TwoSwitches);
    TestHost::SetMouse(400, 300);
    Turns(3);
    // Counts the pixels that are not black in a square of 20 by 20 from (400, 300). Both places of
    // the mouse in this test lie in it and the ring's choice does not, so anything found there is
    // the cursor.
    auto cursorPixels = [this] {
        int lit = 0;
        for (int y = 300; y < 320; ++y) {
            for (int x = 400; x < 420; ++x) {
                const Pixel p = CapturedFramePixel(Frame, x, y);
                lit += p.r + p.g + p.b > 0;
            }
        }
        return lit;
    };
    EXPECT_EQ(cursorPixels(), 0) << "the cursor is drawn while the switches play";
    EXPECT_EQ(PointerOn(), 1);
    TestHost::MoveMouse(410, 310);
    Turns(3);
    EXPECT_FALSE(IsSwitchScanShown());
    EXPECT_EQ(GetMouseX(), 410) << "the game does not see the real mouse";
    EXPECT_GT(cursorPixels(), 0) << "the cursor did not come back with the mouse";
    EXPECT_FALSE(Near(CapturedFramePixel(Frame, 100 - 4, 120), LightR, LightG, LightB)) << "the ring stays shown";
    // The mouse plays as usual: its press reaches the screen where it is.
    Seen.clear();
    TestHost::SetMouseButton(true);
    Turns(2);
    TestHost::SetMouseButton(false);
    Turns(2);
    ASSERT_FALSE(Seen.empty());
    // The very first frame after the button goes down must already show the press, and at the
    // mouse's own x instead of the choice's 130.
    EXPECT_TRUE(Seen.front().down && Seen.front().x == 410) << "the mouse's press did not reach the screen";
    Press(KeySpace);
    EXPECT_TRUE(IsSwitchScanShown()) << "Space did not bring the switches back";
    EXPECT_EQ(PointerOn(), 1) << "the press that brings the ring back also stepped it";
    Turn();
    EXPECT_EQ(cursorPixels(), 0) << "the cursor stays after the switch press";
    EXPECT_TRUE(Near(CapturedFramePixel(Frame, 100 - 4, 120), LightR, LightG, LightB)) << "no ring after Space";
}

TEST_F(SwitchScanTest, WithSwitchesOffNothingOfTheScannerRuns) {
    Screen = nullptr;
    InitMainMenu();
    Start(SwitchMode::Off);
    TestHost::SetMouse(637, 3);
    // Long enough for a scanner that wrongly runs to show itself by moving the pointer from its
    // corner.
    for (int i = 0; i < 200; ++i) RunTurns(1);
    EXPECT_EQ(GetMouseX(), 637) << "something moved the pointer";
    TestHost::SetKey(KeySpace, true);
    TestHost::SetKey(KeyReturn, true);
    RunTurns(10);
    TestHost::ReleaseAllKeys();
    EXPECT_EQ(CurrentFrameRoutine, MainMenuFrame);
    EXPECT_FALSE(IsSwitchScanShown());
    // The mouse plays as ever.
    TestHost::SetMouse(375, 80);
    TestHost::SetMouseButton(true);
    RunTurns(1);
    TestHost::SetMouseButton(false);
    RunTurns(1);
    EXPECT_EQ(CurrentFrameRoutine, SliceGameFrame);
}

}  // namespace
