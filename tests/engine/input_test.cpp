// The key table as the layout resolves it, the mouse, touch and the system cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/input.h"
#include "engine/timing/timing.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// Plays keyboard, mouse and finger through the test host and checks what the program's own input
// reads answer. A test sets a state or queues an event on the host, ends a frame where the queued
// input has to be pumped, and then asks for keys, pointer position, button or press number. The
// host's state outlives a single test, so the fixture releases the keys before and after each one,
// while a test that presses the mouse or a finger lets go of it itself.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::ReleaseAllKeys();
    }
    void TearDown() override { TestHost::ReleaseAllKeys(); }
};

// One physical key and the id that must answer for it; the name only serves the failure messages.
// An id may stand in several rows, as 77 does for both Alt keys, because each row is pressed
// alone.
struct KeyCase {
    uint8_t id;
    SDL_Scancode key;
    const char* name;
};

// Independent of the code's table: what each key id must mean on the US layout.
const KeyCase KeyCases[] = {
    {0, SDL_SCANCODE_LEFT, "Left"},          {1, SDL_SCANCODE_UP, "Up"},
    {2, SDL_SCANCODE_DOWN, "Down"},          {3, SDL_SCANCODE_RIGHT, "Right"},
    {4, SDL_SCANCODE_SPACE, "Space"},        {5, SDL_SCANCODE_LSHIFT, "left Shift"},
    {6, SDL_SCANCODE_RSHIFT, "right Shift"}, {7, SDL_SCANCODE_RETURN, "Return"},
    {8, SDL_SCANCODE_RCTRL, "right Control"}, {9, SDL_SCANCODE_LCTRL, "left Control"},
    {10, SDL_SCANCODE_F1, "F1"},             {13, SDL_SCANCODE_F4, "F4"},
    {21, SDL_SCANCODE_F12, "F12"},           {22, SDL_SCANCODE_BACKSPACE, "Backspace"},
    {23, SDL_SCANCODE_TAB, "Tab"},           {24, SDL_SCANCODE_ESCAPE, "Escape"},
    {25, SDL_SCANCODE_A, "A"},               {50, SDL_SCANCODE_Z, "Z"},
    {38, SDL_SCANCODE_N, "N"},               {51, SDL_SCANCODE_0, "0"},
    {52, SDL_SCANCODE_1, "1"},               {60, SDL_SCANCODE_9, "9"},
    {61, SDL_SCANCODE_KP_0, "keypad 0"},     {62, SDL_SCANCODE_KP_1, "keypad 1"},
    {70, SDL_SCANCODE_KP_9, "keypad 9"},     {71, SDL_SCANCODE_KP_MULTIPLY, "keypad *"},
    {72, SDL_SCANCODE_KP_PLUS, "keypad +"},  {73, SDL_SCANCODE_KP_MINUS, "keypad -"},
    {74, SDL_SCANCODE_KP_PERIOD, "keypad ."}, {75, SDL_SCANCODE_KP_DIVIDE, "keypad /"},
    {76, SDL_SCANCODE_CLEAR, "Clear"},       {77, SDL_SCANCODE_LALT, "left Alt"},
    {77, SDL_SCANCODE_RALT, "right Alt"},    {78, SDL_SCANCODE_LGUI, "left Windows"},
    {79, SDL_SCANCODE_RGUI, "right Windows"}, {80, SDL_SCANCODE_NUMLOCKCLEAR, "Num Lock"},
    {81, SDL_SCANCODE_SCROLLLOCK, "Scroll Lock"}, {82, SDL_SCANCODE_SEMICOLON, "; :"},
    {83, SDL_SCANCODE_EQUALS, "= +"},        {84, SDL_SCANCODE_COMMA, ", <"},
    {85, SDL_SCANCODE_MINUS, "- _"},         {86, SDL_SCANCODE_PERIOD, ". >"},
    {87, SDL_SCANCODE_SLASH, "/ ?"},         {88, SDL_SCANCODE_GRAVE, "` ~"},
    {89, SDL_SCANCODE_LEFTBRACKET, "[ {"},   {90, SDL_SCANCODE_BACKSLASH, "\\ |"},
    {91, SDL_SCANCODE_RIGHTBRACKET, "] }"},  {92, SDL_SCANCODE_APOSTROPHE, "' \""},
};

// Holds one key at a time and scans all ids from 0 to KeyCount - 1, so a key that also sets a
// second id fails just as one that sets none. With keypad 0 held, id 61 must be down and id 51,
// the 0 of the main row, must not.
TEST_F(InputTest, EachPhysicalKeyIsSeenByItsKeyIdAndNoOther) {
    for (const KeyCase& c : KeyCases) {
        // Lets go of the previous row's key. Without this, Left would still be held in the second
        // row and id 0 would fail the inner loop.
        TestHost::ReleaseAllKeys();
        TestHost::SetScancode(c.key, true);
        EXPECT_TRUE(IsKeyDown(c.id)) << c.name << " pressed, key id " << int(c.id) << " not down";
        for (int other = 0; other < KeyCount; ++other) {
            if (other == c.id) continue;
            EXPECT_FALSE(IsKeyDown(static_cast<uint8_t>(other)))
                << c.name << " pressed, and key id " << other << " is down too";
        }
    }
}

TEST_F(InputTest, EveryKeyIdHasAKeyAndIdsPastTheTableAreNeverDown) {
    for (int id = 0; id < KeyCount; ++id) {
        bool found = false;
        // Scancode 0 is SDL's unknown key, so the search begins at 1. The key is let go in the
        // body, before the condition sees found, so none stays held into the search for the next
        // id.
        for (int scancode = 1; scancode < SDL_NUM_SCANCODES && !found; ++scancode) {
            TestHost::SetScancode(static_cast<uint16_t>(scancode), true);
            found = IsKeyDown(static_cast<uint8_t>(id));
            TestHost::SetScancode(static_cast<uint16_t>(scancode), false);
        }
        EXPECT_TRUE(found) << "no key makes key id " << id << " down";
    }
    // With every scancode held, an id past the table has the best chance of wrongly reading down.
    // KeyCount is the first such id and 255 the largest a uint8_t can hold. TearDown lets go of
    // the keys.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
        TestHost::SetScancode(static_cast<uint16_t>(scancode), true);
    EXPECT_FALSE(IsKeyDown(KeyCount));
    EXPECT_FALSE(IsKeyDown(255));
}

// No frame ends between setting and reading, so the host's mouse must be seen at once. The -5 has
// to come back with its sign, neither clamped to 0 nor wrapped.
TEST_F(InputTest, MouseAnswersTheHostsPositionAndButton) {
    TestHost::SetMouse(-5, 700);
    TestHost::SetMouseButton(true);
    EXPECT_EQ(GetMouseX(), -5);
    EXPECT_EQ(GetMouseY(), 700);
    EXPECT_TRUE(IsMouseButtonDown());
    TestHost::SetMouseButton(false);
    EXPECT_FALSE(IsMouseButtonDown());
}

// Pumps the queued input as a frame's end does, without a screen.
void EndFrame() { PresentFrame(true); }

// A used-up press reads up for as long as it is held, and the next press reads down again. The
// third case is the hard one: code that waits to see the button up at a frame's end would miss the
// lift and keep the new press used up.
TEST_F(InputTest, AUsedUpPressReadsUpUntilLetGoOrANewPressBegins) {
    struct Case {
        const char* name;
        bool byFinger;
        // The next press: let go and pressed again within one frame (the button's level
        // never reads up), or a frame up in between.
        bool withinOneFrame;
    };
    const Case cases[] = {
        {"mouse, up for a frame", false, false},
        {"finger, up for a frame", true, false},
        {"finger, lifted and down again within a frame", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto press = [&](bool down) {
            if (c.byFinger) TestHost::SetFinger(200, 200, down);
            else TestHost::SetMouseButton(down);
        };
        press(true);
        EndFrame();
        ASSERT_TRUE(IsMouseButtonDown());
        UseUpMousePress();
        EXPECT_FALSE(IsMouseButtonDown()) << "at once";
        // At the frame cap of 14 ms, 140 frames come to 140 * 14 = 1960 ms, about the 2 s of the
        // message below.
        for (int frame = 0; frame < 140; ++frame) EndFrame();
        EXPECT_FALSE(IsMouseButtonDown()) << "held for 2 s";
        press(false);
        // When this is skipped, the lift and the new press are both still queued and are pumped
        // together by the EndFrame after the press.
        if (!c.withinOneFrame) {
            EndFrame();
            EXPECT_FALSE(IsMouseButtonDown());
        }
        press(true);
        EndFrame();
        EXPECT_TRUE(IsMouseButtonDown()) << "a new press";
        press(false);
        EndFrame();
        EXPECT_FALSE(IsMouseButtonDown());
    }
    // The button is up here, so there is no press to use up, and the call must not be remembered
    // against the press that follows.
    UseUpMousePress();
    TestHost::SetMouseButton(true);
    EXPECT_TRUE(IsMouseButtonDown()) << "a press begun after the button was used up while up";
    TestHost::SetMouseButton(false);
}

// A browser takes the touch and its lift while the program waits between two frames:
// the next frame still sees the tap, in each of its reads, and the one after no longer.
TEST_F(InputTest, ATapBetweenTwoFramesIsDownForOneFrame) {
    // Pumps what came before, so that only the tap's two events lie between this frame and the
    // reads.
    EndFrame();
    TestHost::SetFinger(120, 80, true);
    TestHost::SetFinger(120, 80, false);
    // The finger is already up again and no frame has ended, so a read of the present level alone
    // would miss the tap.
    EXPECT_TRUE(IsMouseButtonDown());
    EXPECT_TRUE(IsMouseButtonDown()) << "every read of that frame";
    EXPECT_EQ(GetMouseX(), 120);
    EndFrame();
    EXPECT_FALSE(IsMouseButtonDown());
}

// The program's pointer stands in for the mouse, and the press numbers never repeat
// across the hand-overs, so a screen counting presses sees each one once.
TEST_F(InputTest, TheProgramPointerAnswersForTheMouseWithPressesOfItsOwn) {
    // Mouse and finger share the point (10, 20), so the real position is known when it is asked
    // for again under the program's pointer and after it ends.
    TestHost::SetMouse(10, 20);
    TestHost::SetFinger(10, 20, true);
    TestHost::SetFinger(10, 20, false);
    // The tap between two frames reads down for one frame, then it is over.
    EndFrame();
    EndFrame();
    const uint32_t realPress = MousePressNumber();
    SetProgramPointer(300, 200, false);
    EXPECT_EQ(GetMouseX(), 300);
    EXPECT_EQ(GetMouseY(), 200);
    EXPECT_FALSE(IsMouseButtonDown());
    EXPECT_EQ(MousePressNumber(), realPress) << "no press began yet";
    TestHost::SetMouseButton(true);
    EXPECT_FALSE(IsMouseButtonDown()) << "the real button shows through the program's pointer";
    TestHost::SetMouseButton(false);
    // Reads past the program's pointer: it gives (10, 20) while GetMouseX still answers 300.
    const RealMouse real = ReadRealMouse();
    EXPECT_EQ(real.x, 10) << "the real mouse is no longer seen";
    EXPECT_EQ(real.y, 20);

    // Going from up to down at the same point begins a press and changes the number. The next
    // call, with the button still down, only moves the pointer.
    SetProgramPointer(300, 200, true);
    EXPECT_TRUE(IsMouseButtonDown());
    const uint32_t first = MousePressNumber();
    EXPECT_NE(first, realPress);
    SetProgramPointer(400, 250, true);
    EXPECT_EQ(MousePressNumber(), first) << "a drag is still the same press";
    EXPECT_EQ(GetMouseX(), 400);
    UseUpMousePress();
    EXPECT_FALSE(IsMouseButtonDown()) << "a used-up press of the program's pointer";
    // Up and down follow each other without a frame between them, so the lift must count as soon
    // as the call is made; otherwise the used-up press would go on.
    SetProgramPointer(400, 250, false);
    SetProgramPointer(400, 250, true);
    EXPECT_TRUE(IsMouseButtonDown()) << "the next press after a used-up one";
    const uint32_t second = MousePressNumber();
    EXPECT_NE(second, first);

    // The pointer ends while still pressed. That press must not pass to the real mouse, whose
    // button is up, and the number must move on from second.
    EndProgramPointer();
    EXPECT_EQ(GetMouseX(), 10) << "the real mouse does not answer again";
    EXPECT_FALSE(IsMouseButtonDown());
    EXPECT_NE(MousePressNumber(), second) << "the real mouse took over the pointer's press number";
    const uint32_t afterEnd = MousePressNumber();
    TestHost::SetFinger(10, 20, true);
    EndFrame();
    EXPECT_TRUE(IsMouseButtonDown());
    // The first real press after the hand-over is compared with the earlier numbers, because a
    // separate count for the real mouse could arrive at one already given to the program's
    // pointer.
    EXPECT_NE(MousePressNumber(), afterEnd);
    EXPECT_NE(MousePressNumber(), first);
    EXPECT_NE(MousePressNumber(), second);
    TestHost::SetFinger(10, 20, false);
    EndFrame();
}

// The answer is a kept state, not the finger's level: it stays at touch after the lift, until an
// event from a mouse turns it back.
TEST_F(InputTest, TouchInputUntilAMouseMovesOrPresses) {
    // The fingers of earlier tests may have left the state at touch, so a real mouse motion sets
    // the start.
    TestHost::MoveMouse(10, 10);
    EndFrame();
    EXPECT_FALSE(IsTouchInput());
    TestHost::SetFinger(50, 50, true);
    EXPECT_TRUE(IsTouchInput());
    TestHost::SetFinger(50, 50, false);
    EndFrame();
    EXPECT_TRUE(IsTouchInput()) << "after the lift";
    TestHost::QueueMouseMotions(1);
    EXPECT_FALSE(IsTouchInput()) << "a mouse moved";
    TestHost::SetMouse(60, 60);
    EndFrame();
    EXPECT_FALSE(IsTouchInput()) << "no event, no change";
}

// An Escape pressed for the turn exists only between BeginInputTurn and EndInputTurn, and sets no
// other key. A held Escape key is separate from it: ending a turn again must leave that one down.
TEST_F(InputTest, EscapeForATurnIsDownUntilTheTurnEnds) {
    EXPECT_FALSE(IsKeyDown(KeyEscape));
    BeginInputTurn();
    EXPECT_FALSE(IsKeyDown(KeyEscape)) << "no back gesture on the desktop";
    PressEscapeThisTurn();
    EXPECT_TRUE(IsKeyDown(KeyEscape));
    EXPECT_FALSE(IsKeyDown(KeyF4));
    EndInputTurn();
    EXPECT_FALSE(IsKeyDown(KeyEscape));
    TestHost::SetKey(KeyEscape, true);
    EndInputTurn();
    EXPECT_TRUE(IsKeyDown(KeyEscape)) << "the key itself";
}

// The calls set a state and do not count. With a counter, such as the one Win32's ShowCursor
// keeps, two shows and one hide would leave the cursor visible.
TEST_F(InputTest, HideAndShowReachTheirStateInOneCall) {
    ShowMouse();
    ShowMouse();
    HideMouse();
    EXPECT_FALSE(TestHost::IsSystemCursorShown());
    HideMouse();
    ShowMouse();
    EXPECT_TRUE(TestHost::IsSystemCursorShown());
}

}  // namespace
