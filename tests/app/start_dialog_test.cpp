// The start dialog without a window: its procedure, its size and place, and the dialog manager's keys and clicks on its boxes, buttons and switches.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start_dialog.h"
#include "app/start_dialog_local.h"
#include "games/screen.h"
#include "platform/system.h"
#include "platform/test/test_host.h"

namespace {

// MusicEnabled before each case: neither 0 nor 1, so that "left alone" shows.
constexpr uint8_t Untouched = 7;

// Fixture for the cases that touch state outliving a single test: the MusicEnabled global and the
// test host's list of opened documents. Cases that only measure, place or look at controls use
// plain TEST and skip this set-up.
class StartDialogTest : public ::testing::Test {
protected:
    // Taking the documents here throws away what an earlier test may have left, so a later
    // HelpOpens counts just this test's openings. SetUp runs once per test, not once per table
    // row, which is why the table-driven tests set MusicEnabled back to Untouched inside their own
    // loops.
    void SetUp() override {
        TestHost::Enable();
        TestHost::TakeOpenedDocuments();
        MusicEnabled = Untouched;
    }
    // MusicEnabled is shared by the whole test program; a 0 or the marker 7 left behind would leak
    // into whichever test runs next.
    void TearDown() override { MusicEnabled = 1; }

    // Counts the help pages opened since the last take and empties the list on the way, so two
    // calls in a row give the count and then 0. The table tests rely on this: a row after a Help
    // row expects 0 again. It uses EXPECT and not ASSERT because ASSERT returns without a value
    // and does not compile in a function returning int.
    static int HelpOpens() {
        // In the system's own separators: backslashes on Windows.
        std::string help = "data/help/en/index.html";
        for (char& c : help)
            if (c == '/') c = Platform::PathSeparator();
        int opens = 0;
        for (const std::string& document : TestHost::TakeOpenedDocuments()) {
            // A substring match, so the directory in front of data may be whatever the running
            // program uses. A wrong document is reported here but still counted, which keeps the
            // number of openings meaningful.
            EXPECT_NE(document.find(help), std::string::npos) << document;
            ++opens;
        }
        return opens;
    }
};

// One message sent to StartDialogProc and the state wanted after it. The handled field is the
// procedure's return value, while ended and result belong to the StartDialogState. The result is
// compared only in rows that end the dialog; the 0 in the other rows is filler. A music value of
// Untouched means the message must not write MusicEnabled.
struct ProcCase {
    const char* name;
    DialogMessage message;
    uint32_t wParam;
    bool checked;
    bool handled;
    bool ended;
    int result;
    uint8_t music;
    int helpOpens;
};

// A command's id sits in the low 16 bits of wParam and the high 16 bits are ignored: 0x00050000 |
// IdOk still acts as Ok, while IdOk << 16 has a low word of 0 and is handled without effect. Ok
// and Quit both store the music choice, 1 when the box is clear and 0 when it is ticked, and
// differ only in the result, 1 against 0. The close row carries IdOk to show that the id is not
// read for that message.
const ProcCase ProcCases[] = {
    {"Ok", DialogMessage::Command, IdOk, false, true, true, 1, 1, 0},
    {"Ok ticked", DialogMessage::Command, IdOk, true, true, true, 1, 0, 0},
    {"Quit", DialogMessage::Command, IdQuit, false, true, true, 0, 1, 0},
    {"Quit ticked", DialogMessage::Command, IdQuit, true, true, true, 0, 0, 0},
    {"Help", DialogMessage::Command, IdHelp, true, true, false, 0, Untouched, 1},
    {"Ok, other notification", DialogMessage::Command, 0x00050000u | IdOk, false, true, true, 1, 1, 0},
    {"Help, high word all ones", DialogMessage::Command, 0xFFFF0000u | IdHelp, false, true, false, 0, Untouched, 1},
    {"Ok's id in the high word only", DialogMessage::Command, uint32_t(IdOk) << 16, false, true, false, 0, Untouched, 0},
    {"cancel (Escape)", DialogMessage::Command, IdCancel, true, true, false, 0, Untouched, 0},
    {"the check box's own click", DialogMessage::Command, IdNoMusic, true, true, false, 0, Untouched, 0},
    {"unknown id", DialogMessage::Command, 0xFFFF, false, true, false, 0, Untouched, 0},
    {"close request", DialogMessage::Close, IdOk, false, false, false, 0, Untouched, 0},
    {"init", DialogMessage::InitDialog, 0, false, true, false, 0, Untouched, 0},
};

TEST_F(StartDialogTest, ProcedureAnswersEachMessageAsItsTableSays) {
    for (const ProcCase& c : ProcCases) {
        SCOPED_TRACE(c.name);
        MusicEnabled = Untouched;
        // A fresh state for each row, since ended would otherwise stay set from the row before and
        // make a row that must not end the dialog fail.
        StartDialogState dialog;
        dialog.noMusicChecked = c.checked;
        EXPECT_EQ(StartDialogProc(dialog, c.message, c.wParam), c.handled);
        EXPECT_EQ(dialog.ended, c.ended);
        if (c.ended) {
            EXPECT_EQ(dialog.result, c.result);
        }
        // The casts make a failure print numbers: Google Test shows a uint8_t as a character,
        // which for 7 is a control code.
        EXPECT_EQ(int(MusicEnabled), int(c.music));
        EXPECT_EQ(HelpOpens(), c.helpOpens);
    }
}

TEST_F(StartDialogTest, HelpOpensAgainOnEveryCommand) {
    StartDialogState dialog;
    // The same state takes all three commands, so an implementation that remembers having opened
    // the help once would give 1 here and not 3.
    for (int i = 0; i < 3; ++i) StartDialogProc(dialog, DialogMessage::Command, IdHelp);
    EXPECT_EQ(HelpOpens(), 3);
    EXPECT_FALSE(dialog.ended);
}

TEST(DialogUnits, MapWithTheBaseUnitsOfTheDialogFont) {
    struct Case {
        DialogRect units, pixels;
    } cases[] = {
        {{0, 0, 230, 139}, {0, 0, 345, 226}},
        {{5, 10, 160, 120}, {8, 16, 240, 195}},  // 7.5 and 16.25: halves round up
        {{110, 84, 50, 15}, {165, 137, 75, 24}},  // 136.5, 24.375
        {{170, 105, 50, 16}, {255, 171, 75, 26}},  // 170.625
        {{1, 1, 3, 7}, {2, 2, 5, 11}},  // 1.5, 1.625, 4.5, 11.375
    };
    for (const Case& c : cases) {
        const DialogRect got = MapDialogRect(c.units);
        EXPECT_EQ(got.x, c.pixels.x) << c.units.x;
        EXPECT_EQ(got.y, c.pixels.y) << c.units.y;
        EXPECT_EQ(got.w, c.pixels.w) << c.units.w;
        EXPECT_EQ(got.h, c.pixels.h) << c.units.h;
    }
}

// The caption height is added to 120 units before the mapping to pixels, so a caption of 19 gives
// (120 + 19) * 1.625 = 225.875, rounded to 226, and a caption of 0 gives 195. The width stays 345.
// Centring then halves the room left: (640 - 345) / 2 = 147 and (480 - 226) / 2 = 127.
TEST(DialogPlacement, InitSizesFromTheCaptionAndCentresOnThePrimaryDisplay) {
    // The screen carries its own origin, which is added after the halving. For the display at
    // (-100, 50) of 300 x 200 the left edge is -100 + (300 - 345) / 2 = -100 - 22 = -122; rounding
    // the half down would give -123.
    struct Case {
        int caption;
        DialogRect screen;
        DialogRect placement;
    } cases[] = {
        {19, {0, 0, 640, 480}, {147, 127, 345, 226}},
        {20, {0, 0, 640, 480}, {147, 126, 345, 228}},  // 227.5 rounds up
        {18, {0, 0, 1920, 1080}, {787, 428, 345, 224}},
        {23, {0, 0, 1024, 768}, {339, 268, 345, 232}},
        {0, {0, 0, 345, 195}, {0, 0, 345, 195}},
        // Larger than the screen: the halves truncate toward zero, not down.
        {19, {0, 0, 300, 200}, {-22, -13, 345, 226}},
        // A primary display right of and below another one, and one left of it.
        {19, {1920, 0, 1280, 1024}, {1920 + 467, 399, 345, 226}},
        {19, {1280, 200, 640, 480}, {1280 + 147, 200 + 127, 345, 226}},
        {19, {-1024, -768, 1024, 768}, {-1024 + 339, -768 + 271, 345, 226}},
        {19, {-100, 50, 300, 200}, {-100 - 22, 50 - 13, 345, 226}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("caption " + std::to_string(c.caption) + ", screen " +
                     std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h) + " at (" +
                     std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y) + ")");
        StartDialogState dialog;
        // Caption height and screen are inputs of InitDialog and have to be set before the message
        // is sent; the placement is what it writes.
        dialog.captionHeight = c.caption;
        dialog.screen = c.screen;
        EXPECT_TRUE(StartDialogProc(dialog, DialogMessage::InitDialog, 0));
        EXPECT_EQ(dialog.placement.x, c.placement.x);
        EXPECT_EQ(dialog.placement.y, c.placement.y);
        EXPECT_EQ(dialog.placement.w, c.placement.w);
        EXPECT_EQ(dialog.placement.h, c.placement.h);
        EXPECT_FALSE(dialog.ended);
    }
}

// The window's height grows by 1.625 pixels per caption pixel while the caption takes 1, so the
// client area changes with the caption and has to be checked at several heights. At 19 it is 226 -
// 19 = 207 pixels high, and the lowest buttons end at 171 + 26 = 197.
TEST(DialogPlacement, EveryControlLiesInsideTheResizedClientArea) {
    for (int caption : {15, 18, 19, 23, 30}) {
        DialogManager manager;
        StartDialogManager(manager, caption, {0, 0, 640, 480});
        // The placement can be read at once: StartDialogManager has already sized the dialog when
        // it returns, with no event needed. Its height includes the caption, which is taken off
        // because the controls are placed relative to the client area.
        const int clientWidth = manager.dialog.placement.w;
        const int clientHeight = manager.dialog.placement.h - caption;
        DialogControlLook looks[DialogControlCount];
        GetDialogLooks(manager, looks);
        for (int i = 0; i < DialogControlCount; ++i) {
            const DialogRect& r = looks[i].rect;
            EXPECT_GE(r.x, 0) << "control " << i << ", caption " << caption;
            EXPECT_GE(r.y, 0) << "control " << i << ", caption " << caption;
            // Right and bottom edges are exclusive, so a control may end exactly at the client
            // size.
            EXPECT_LE(r.x + r.w, clientWidth) << "control " << i << ", caption " << caption;
            EXPECT_LE(r.y + r.h, clientHeight) << "control " << i << ", caption " << caption;
        }
    }
}

// Pins the order of the controls as well as their places. Other tests here address looks by index
// (1 to 4 for the box and the three buttons, 6 to 14 for the switches), so a reordering in the
// dialog shows here first and those indices must change with it.
TEST(DialogLooks, TemplateOrderPlacesAndLettering) {
    DialogManager manager;
    StartDialogManager(manager, 19, {0, 0, 640, 480});
    DialogControlLook looks[DialogControlCount];
    GetDialogLooks(manager, looks);
    // An id of -1 stands for the picture and the two labels, which have no command of their own.
    // The array has DialogControlCount entries: with a control added to the dialog but no row
    // here, the missing row is filled with zeros and compared as such, and a row too many does not
    // compile.
    struct Expected {
        int id;
        DialogControlKind kind;
        DialogRect rect;
        std::string image;
    } expected[DialogControlCount] = {
        // The picture at its natural size, not the template's 160 x 120 units.
        {-1, DialogControlKind::Picture, {8, 16, 150, 109}, "title.png"},
        {IdNoMusic, DialogControlKind::CheckBox, {165, 137, 75, 24}, "text_nomusic.png"},
        {IdOk, DialogControlKind::PushButton, {255, 171, 75, 26}, "text_ok.png"},
        {IdQuit, DialogControlKind::PushButton, {165, 171, 75, 26}, "text_quit.png"},
        {IdHelp, DialogControlKind::PushButton, {8, 171, 75, 26}, "text_help.png"},
        // The switches right of the picture, above the check box; the speeds' radio
        // buttons have no lettering, the label under them names the chosen speed.
        {-1, DialogControlKind::Label, {165, 3, 173, 18}, "text_switches.png"},
        {IdSwitchesOff, DialogControlKind::RadioButton, {165, 21, 173, 18}, "text_switchesoff.png"},
        {IdOneSwitch, DialogControlKind::RadioButton, {165, 39, 173, 18}, "text_oneswitch.png"},
        {IdTwoSwitches, DialogControlKind::RadioButton, {165, 57, 173, 18}, "text_twoswitches.png"},
        {IdFirstStep, DialogControlKind::RadioButton, {177, 76, 15, 16}, ""},
        {IdFirstStep + 1, DialogControlKind::RadioButton, {195, 76, 15, 16}, ""},
        {IdFirstStep + 2, DialogControlKind::RadioButton, {213, 76, 15, 16}, ""},
        {IdFirstStep + 3, DialogControlKind::RadioButton, {231, 76, 15, 16}, ""},
        {IdFirstStep + 4, DialogControlKind::RadioButton, {249, 76, 15, 16}, ""},
        {-1, DialogControlKind::Label, {177, 94, 161, 18}, "text_step2.png"},
    };
    for (int i = 0; i < DialogControlCount; ++i) {
        SCOPED_TRACE(expected[i].image);
        EXPECT_EQ(DialogControlId(i), expected[i].id);
        EXPECT_EQ(looks[i].kind, expected[i].kind);
        EXPECT_EQ(looks[i].rect.x, expected[i].rect.x);
        EXPECT_EQ(looks[i].rect.y, expected[i].rect.y);
        EXPECT_EQ(looks[i].rect.w, expected[i].rect.w);
        EXPECT_EQ(looks[i].rect.h, expected[i].rect.h);
        EXPECT_EQ(looks[i].imageName, expected[i].image);
    }
}

// Declared ahead of its definition because the mirrored test below uses it before the event
// helpers appear.
DialogEvent Mouse(DialogEventKind kind, int x, int y);

// Right to left, as in Arabic: every control keeps its distance from the other side
// of the 345-pixel client area, the check box's box goes to its right, and the clicks
// follow the controls. The Tab order stays the template's.
TEST_F(StartDialogTest, MirroredForALanguageWrittenRightToLeft) {
    DialogManager manager;
    StartDialogManager(manager, 19, {0, 0, 640, 480});
    // Set after the manager has started and before the first look or event. The mirroring is
    // worked out when looks are read and clicks are tested, so the flag needs no restart, and
    // pictures and clicks agree as long as it does not change in between.
    manager.rightToLeft = true;
    DialogControlLook looks[DialogControlCount];
    GetDialogLooks(manager, looks);
    // Each left edge is 345 minus the old left edge minus the width, with the vertical place
    // unchanged. For the check box 345 - 165 - 75 = 105; for Ok 345 - 255 - 75 = 15. The rows stay
    // in template order, so index 2 is still Ok.
    const DialogRect expected[DialogControlCount] = {
        {187, 16, 150, 109}, {105, 137, 75, 24}, {15, 171, 75, 26}, {105, 171, 75, 26}, {262, 171, 75, 26},
        {7, 3, 173, 18},     {7, 21, 173, 18},   {7, 39, 173, 18},  {7, 57, 173, 18},   {153, 76, 15, 16},
        {135, 76, 15, 16},   {117, 76, 15, 16},  {99, 76, 15, 16},  {81, 76, 15, 16},   {7, 94, 161, 18},
    };
    for (int i = 0; i < DialogControlCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(looks[i].rect.x, expected[i].x);
        EXPECT_EQ(looks[i].rect.y, expected[i].y);
        EXPECT_EQ(looks[i].rect.w, expected[i].w);
        EXPECT_EQ(looks[i].rect.h, expected[i].h);
        EXPECT_TRUE(looks[i].rightToLeft);
    }
    // Where Ok stands left to right, Help stands now.
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseDown, 292, 184));
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseUp, 292, 184));
    EXPECT_EQ(HelpOpens(), 1);
    EXPECT_FALSE(manager.dialog.ended);
    HandleDialogEvent(manager, {DialogEventKind::KeyDown, 0, 0, DialogKey::Tab, false});
    GetDialogLooks(manager, looks);
    EXPECT_EQ(DialogControlId(manager.focus), IdSwitchesOff) << "Tab goes from Help to the switches";
    // The mirrored Ok covers 15 to 89, so 52 is its centre.
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseDown, 52, 184));
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseUp, 52, 184));
    EXPECT_TRUE(manager.dialog.ended);
    EXPECT_EQ(manager.dialog.result, 1) << "Ok, at the left";
}

// Key events carry 0, 0 as their position and mouse events carry DialogKey::Other as their key;
// those fields are filler for the kind in question.
DialogEvent KeyDown(DialogKey key, bool shift = false) {
    return {DialogEventKind::KeyDown, 0, 0, key, shift};
}
DialogEvent KeyUp(DialogKey key) { return {DialogEventKind::KeyUp, 0, 0, key, false}; }
DialogEvent Mouse(DialogEventKind kind, int x, int y) {
    return {kind, x, y, DialogKey::Other, false};
}
// These events are set up by function calls before main runs the tests. The tables that use them
// are built inside functions, at the time a test asks for them.
const DialogEvent Tab = KeyDown(DialogKey::Tab);
const DialogEvent BackTab = KeyDown(DialogKey::Tab, true);
const DialogEvent SpaceDown = KeyDown(DialogKey::Space);
const DialogEvent SpaceUp = KeyUp(DialogKey::Space);
const DialogEvent Enter = KeyDown(DialogKey::Enter);
const DialogEvent Escape = KeyDown(DialogKey::Escape);
const DialogEvent Close = {DialogEventKind::Close, 0, 0, DialogKey::Other, false};
const DialogEvent Terminate = {DialogEventKind::Terminate, 0, 0, DialogKey::Other, false};

// Centres of the controls at a caption of 19.
constexpr int NoMusicX = 200, NoMusicY = 149;
// Mouse positions are in client pixels, with 0 just below the caption bar. Ok at {255, 171, 75,
// 26} has its centre at 255 + 37 = 292 and 171 + 13 = 184.
constexpr int OkX = 292, OkY = 184;
constexpr int QuitX = 202, QuitY = 184;
constexpr int HelpX = 45, HelpY = 184;

// A list of events fed to a fresh DialogManager and the state wanted after the last one. The focus
// is checked in ended rows too: a click on Ok leaves it on Ok, while Enter on the check box ends
// the dialog with the focus still on the box. As in ProcCase, the result counts only where ended
// is true.
struct ScriptCase {
    const char* name;
    std::vector<DialogEvent> events;
    int focusId;
    bool checked;
    bool ended;
    int result;
    uint8_t music;
    int helpOpens;
};

// Enter acts on the key going down, Space and the mouse on release. A press takes the focus and
// holds the control, and the release acts only if the same control is still held and, for the
// mouse, under the pointer. The edge rows use Ok's rectangle: 255, 171 is inside, 330 = 255 + 75
// and 197 = 171 + 26 are just outside. The point 10, 10 lies above the picture and hits no
// control.
std::vector<ScriptCase> ScriptCases() {
    using K = DialogEventKind;
    return {
        {"start", {}, IdNoMusic, false, false, 0, Untouched, 0},
        {"Tab in template order", {Tab}, IdOk, false, false, 0, Untouched, 0},
        {"Tab twice", {Tab, Tab}, IdQuit, false, false, 0, Untouched, 0},
        {"Tab three times", {Tab, Tab, Tab}, IdHelp, false, false, 0, Untouched, 0},
        {"Tab from Help to the switches", {Tab, Tab, Tab, Tab}, IdSwitchesOff, false, false, 0, Untouched, 0},
        {"Tab wraps past the switches, the speed off", {Tab, Tab, Tab, Tab, Tab}, IdNoMusic, false, false, 0, Untouched, 0},
        {"Shift+Tab wraps back", {BackTab}, IdSwitchesOff, false, false, 0, Untouched, 0},
        {"Shift+Tab twice", {BackTab, BackTab}, IdHelp, false, false, 0, Untouched, 0},
        {"Space toggles the box", {SpaceDown, SpaceUp}, IdNoMusic, true, false, 0, Untouched, 0},
        {"Space twice clears it", {SpaceDown, SpaceUp, SpaceDown, SpaceUp}, IdNoMusic, false, false, 0, Untouched, 0},
        {"Space acts on release", {SpaceDown}, IdNoMusic, false, false, 0, Untouched, 0},
        {"held Space repeats nothing", {SpaceDown, SpaceDown, SpaceDown, SpaceUp}, IdNoMusic, true, false, 0, Untouched, 0},
        {"Space on Ok", {Tab, SpaceDown, SpaceUp}, IdOk, false, true, 1, 1, 0},
        {"ticked, Space on Ok", {SpaceDown, SpaceUp, Tab, SpaceDown, SpaceUp}, IdOk, true, true, 1, 0, 0},
        {"Space on Quit", {Tab, Tab, SpaceDown, SpaceUp}, IdQuit, false, true, 0, 1, 0},
        {"Space on Help", {BackTab, BackTab, SpaceDown, SpaceUp, SpaceDown, SpaceUp}, IdHelp, false, false, 0, Untouched, 2},
        {"Tab lets a held button go", {Tab, SpaceDown, Tab, SpaceUp}, IdQuit, false, false, 0, Untouched, 0},
        {"Enter on the box presses Ok", {SpaceDown, SpaceUp, Enter}, IdNoMusic, true, true, 1, 0, 0},
        {"Enter on Quit", {Tab, Tab, Enter}, IdQuit, false, true, 0, 1, 0},
        {"Enter on Help", {BackTab, BackTab, Enter, Enter}, IdHelp, false, false, 0, Untouched, 2},
        {"Escape does nothing", {Escape, Escape}, IdNoMusic, false, false, 0, Untouched, 0},
        {"Escape on Ok does nothing", {Tab, Escape}, IdOk, false, false, 0, Untouched, 0},
        {"a close request does nothing", {Close}, IdNoMusic, false, false, 0, Untouched, 0},
        {"a signal ends it as Quit, music untouched", {SpaceDown, SpaceUp, Terminate}, IdNoMusic, true, true, 0, Untouched, 0},
        {"click Ok", {Mouse(K::MouseDown, OkX, OkY), Mouse(K::MouseUp, OkX, OkY)}, IdOk, false, true, 1, 1, 0},
        {"click Quit", {Mouse(K::MouseDown, QuitX, QuitY), Mouse(K::MouseUp, QuitX, QuitY)}, IdQuit, false, true, 0, 1, 0},
        {"click Help twice",
         {Mouse(K::MouseDown, HelpX, HelpY), Mouse(K::MouseUp, HelpX, HelpY),
          Mouse(K::MouseDown, HelpX, HelpY), Mouse(K::MouseUp, HelpX, HelpY)},
         IdHelp, false, false, 0, Untouched, 2},
        {"click the box, then Ok",
         {Mouse(K::MouseDown, NoMusicX, NoMusicY), Mouse(K::MouseUp, NoMusicX, NoMusicY),
          Mouse(K::MouseDown, OkX, OkY), Mouse(K::MouseUp, OkX, OkY)},
         IdOk, true, true, 1, 0, 0},
        {"press does not act", {Mouse(K::MouseDown, OkX, OkY)}, IdOk, false, false, 0, Untouched, 0},
        {"released outside",
         {Mouse(K::MouseDown, OkX, OkY), Mouse(K::MouseMove, 10, 10), Mouse(K::MouseUp, 10, 10)},
         IdOk, false, false, 0, Untouched, 0},
        {"released on another button",
         {Mouse(K::MouseDown, HelpX, HelpY), Mouse(K::MouseUp, OkX, OkY)}, IdHelp, false, false, 0, Untouched, 0},
        {"out and back in",
         {Mouse(K::MouseDown, OkX, OkY), Mouse(K::MouseMove, 10, 10), Mouse(K::MouseMove, OkX, OkY),
          Mouse(K::MouseUp, OkX, OkY)},
         IdOk, false, true, 1, 1, 0},
        {"pressed elsewhere, released on Ok",
         {Mouse(K::MouseDown, 100, 60), Mouse(K::MouseUp, OkX, OkY)}, IdNoMusic, false, false, 0, Untouched, 0},
        {"Ok's top left pixel", {Mouse(K::MouseDown, 255, 171), Mouse(K::MouseUp, 255, 171)}, IdOk, false, true, 1, 1, 0},
        {"just right of Ok", {Mouse(K::MouseDown, 330, 184), Mouse(K::MouseUp, 330, 184)}, IdNoMusic, false, false, 0, Untouched, 0},
        {"just below Ok", {Mouse(K::MouseDown, OkX, 197), Mouse(K::MouseUp, OkX, 197)}, IdNoMusic, false, false, 0, Untouched, 0},
        {"the caption bar", {Mouse(K::MouseDown, OkX, -5), Mouse(K::MouseUp, OkX, -5)}, IdNoMusic, false, false, 0, Untouched, 0},
        {"the picture takes no click", {Mouse(K::MouseDown, 80, 70), Mouse(K::MouseUp, 80, 70)}, IdNoMusic, false, false, 0, Untouched, 0},
        {"clicked Quit keeps the focus for Enter",
         {Mouse(K::MouseDown, QuitX, QuitY), Mouse(K::MouseMove, 10, 10), Mouse(K::MouseUp, 10, 10), Enter},
         IdQuit, false, true, 0, 1, 0},
    };
}

// Plays each script on its own manager with a caption of 19, the height for which the click
// positions were worked out; another caption or screen setting here would need them checked again.
TEST_F(StartDialogTest, KeysAndClicksAsADialogManagerGivesThem) {
    for (const ScriptCase& c : ScriptCases()) {
        SCOPED_TRACE(c.name);
        MusicEnabled = Untouched;
        DialogManager manager;
        StartDialogManager(manager, 19, {0, 0, 640, 480});
        for (const DialogEvent& event : c.events) {
            // Tested before each event, so a dialog that ends too early is caught even if the
            // final state happens to match. ASSERT leaves the whole test, and the rows after the
            // failing one do not run.
            ASSERT_FALSE(manager.dialog.ended) << "events after the end";
            HandleDialogEvent(manager, event);
        }
        EXPECT_EQ(DialogControlId(manager.focus), c.focusId);
        EXPECT_EQ(manager.dialog.noMusicChecked, c.checked);
        EXPECT_EQ(manager.dialog.ended, c.ended);
        if (c.ended) {
            EXPECT_EQ(manager.dialog.result, c.result);
        }
        EXPECT_EQ(int(MusicEnabled), int(c.music));
        EXPECT_EQ(HelpOpens(), c.helpOpens);
    }
}

// One continuous script: each block starts from the focus and mouse position the block before it
// left, so inserting or removing an event changes what the later checks see. The help never opens,
// because the button pressed on Help is released away from it.
TEST(DialogLooks, DefaultFocusHoverAndPressedStates) {
    DialogManager manager;
    StartDialogManager(manager, 19, {0, 0, 640, 480});
    // A snapshot, not a live view: it has to be filled again after an event before the new state
    // can be checked.
    DialogControlLook looks[DialogControlCount];
    const int noMusic = 1, ok = 2, quit = 3, help = 4;

    GetDialogLooks(manager, looks);
    EXPECT_TRUE(looks[noMusic].focused);
    EXPECT_TRUE(looks[ok].isDefault) << "Ok is the default while the box has the focus";
    EXPECT_FALSE(looks[help].isDefault);

    HandleDialogEvent(manager, Tab);
    HandleDialogEvent(manager, Tab);
    GetDialogLooks(manager, looks);
    EXPECT_TRUE(looks[quit].focused);
    EXPECT_TRUE(looks[quit].isDefault) << "a focused push button is the default";
    EXPECT_FALSE(looks[ok].isDefault);

    // Moving the mouse marks Help as hot and nothing more; the focus stays on Quit until the
    // button goes down.
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseMove, HelpX, HelpY));
    GetDialogLooks(manager, looks);
    EXPECT_TRUE(looks[help].hot);
    EXPECT_FALSE(looks[help].pressed);
    EXPECT_FALSE(looks[quit].hot);

    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseDown, HelpX, HelpY));
    GetDialogLooks(manager, looks);
    EXPECT_TRUE(looks[help].pressed);
    EXPECT_TRUE(looks[help].focused);
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseMove, 10, 10));
    GetDialogLooks(manager, looks);
    EXPECT_FALSE(looks[help].pressed) << "a held button looks up while the mouse is off it";
    EXPECT_FALSE(looks[help].hot);
    HandleDialogEvent(manager, Mouse(DialogEventKind::MouseUp, 10, 10));

    // Two steps are enough because with the switches off the speeds are greyed and are no Tab
    // stop. With one switch chosen it would take a third.
    HandleDialogEvent(manager, Tab);  // the switches
    HandleDialogEvent(manager, Tab);  // wraps to the box
    HandleDialogEvent(manager, SpaceDown);
    GetDialogLooks(manager, looks);
    EXPECT_TRUE(looks[noMusic].pressed);
    EXPECT_FALSE(looks[noMusic].checked);
    HandleDialogEvent(manager, SpaceUp);
    GetDialogLooks(manager, looks);
    EXPECT_FALSE(looks[noMusic].pressed);
    EXPECT_TRUE(looks[noMusic].checked);
    // Checked has a meaning only for the box and the radio buttons. The radio buttons are left out
    // as well as the box because the dialog starts with one of each group checked.
    for (const DialogControlLook& look : looks) {
        if (look.kind != DialogControlKind::CheckBox && look.kind != DialogControlKind::RadioButton) {
            EXPECT_FALSE(look.checked);
        }
    }
}

// The default of 2000 is the speed at index 2 of the five offered: 1000, 1500, 2000, 3000 and
// 5000. The steps are uneven, so an index cannot be turned into milliseconds by a formula.
SwitchSettings Switches(SwitchMode mode, uint32_t step = 2000) {
    SwitchSettings settings;
    settings.mode = mode;
    settings.stepMilliseconds = step;
    return settings;
}

// Gives failure messages a readable mode. The switch has no default; a value outside the three
// falls through to the question mark.
const char* ModeName(SwitchMode mode) {
    switch (mode) {
    case SwitchMode::Off:
        return "off";
    case SwitchMode::OneSwitch:
        return "one switch";
    case SwitchMode::TwoSwitches:
        return "two switches";
    }
    return "?";
}

// Template indices of the switches' controls.
constexpr int OffIndex = 6, OneIndex = 7, TwoIndex = 8, FirstStepIndex = 9, StepLabelIndex = 14;

// What comes in from the command line shows checked: one radio button of each group, the
// speed's controls greyed unless one switch plays, and the label names the speed.
TEST(DialogSwitches, TheChoiceGivenFromOutsideShowsChecked) {
    // The chosen speed stays checked while its buttons are greyed: in the Off and TwoSwitches rows
    // 2000 still marks FirstStepIndex + 2. Speed and mode are kept apart, and the mode decides
    // only whether the speed can be changed.
    struct Case {
        SwitchSettings in;
        int checkedMode;   // template index
        int checkedStep;   // template index, -1 for none
        bool stepEnabled;
        const char* stepLabel;
    } cases[] = {
        {Switches(SwitchMode::Off), OffIndex, FirstStepIndex + 2, false, "text_step2.png"},
        {Switches(SwitchMode::TwoSwitches), TwoIndex, FirstStepIndex + 2, false, "text_step2.png"},
        {Switches(SwitchMode::OneSwitch, 1000), OneIndex, FirstStepIndex, true, "text_step0.png"},
        {Switches(SwitchMode::OneSwitch, 1500), OneIndex, FirstStepIndex + 1, true, "text_step1.png"},
        {Switches(SwitchMode::OneSwitch, 5000), OneIndex, FirstStepIndex + 4, true, "text_step4.png"},
        // Not a speed the dialog offers: none of its buttons is checked, and the label is empty.
        {Switches(SwitchMode::OneSwitch, 2500), OneIndex, -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModeName(c.in.mode)) + ", " + std::to_string(c.in.stepMilliseconds) + " ms");
        DialogManager manager;
        StartDialogManager(manager, 19, {0, 0, 640, 480}, c.in);
        DialogControlLook looks[DialogControlCount];
        GetDialogLooks(manager, looks);
        for (int i = OffIndex; i <= TwoIndex; ++i) {
            EXPECT_EQ(looks[i].checked, i == c.checkedMode) << "control " << i;
            // The three mode buttons are enabled in each row, whatever the mode; otherwise there
            // would be no way back to one switch.
            EXPECT_TRUE(looks[i].enabled) << "control " << i;
        }
        // StepLabelIndex directly follows the fifth speed button, so the loop covers 9 to 13. A
        // control put between them in the template would break this range.
        for (int i = FirstStepIndex; i < StepLabelIndex; ++i) {
            EXPECT_EQ(looks[i].checked, i == c.checkedStep) << "control " << i;
            EXPECT_EQ(looks[i].enabled, c.stepEnabled) << "control " << i;
        }
        EXPECT_EQ(looks[StepLabelIndex].enabled, c.stepEnabled);
        EXPECT_STREQ(looks[StepLabelIndex].imageName, c.stepLabel);
        EXPECT_EQ(DialogControlId(manager.focus), IdNoMusic) << "the focus starts on the check box as before";
        EXPECT_FALSE(looks[2].checked) << "Ok";
    }
}

// Centres of the switches' radio buttons at a caption of 19, and of the speeds'.
constexpr int SwitchX = 251, OffY = 30, OneY = 48, TwoY = 66;
constexpr int StepY = 84;
// The speed buttons start at 177 and stand 18 pixels apart, 15 wide, so the first centre is 177 +
// 7 = 184 and StepX(3) = 238 falls in the fourth button, 231 to 245.
int StepX(int index) { return 184 + 18 * index; }

// Press and release at the same point with no move between them: the manager has to take the
// position from the press itself.
std::vector<DialogEvent> ClickAt(int x, int y) {
    return {Mouse(DialogEventKind::MouseDown, x, y), Mouse(DialogEventKind::MouseUp, x, y)};
}

// Copies the parts one after another into a single script, in the order given. The order counts:
// the speed buttons take a click only after one switch has been chosen.
std::vector<DialogEvent> Join(std::initializer_list<std::vector<DialogEvent>> parts) {
    std::vector<DialogEvent> events;
    for (const std::vector<DialogEvent>& part : parts) events.insert(events.end(), part.begin(), part.end());
    return events;
}

const DialogEvent Down = KeyDown(DialogKey::Down);
const DialogEvent Up = KeyDown(DialogKey::Up);
const DialogEvent Left = KeyDown(DialogKey::Left);
const DialogEvent Right = KeyDown(DialogKey::Right);

// Like ScriptCase, but starting from a given SwitchSettings and checking the mode and speed that
// come out. There is no result field, since the rows that end do so through Ok.
struct SwitchCase {
    const char* name;
    SwitchSettings in;
    std::vector<DialogEvent> events;
    int focusId;
    SwitchMode mode;
    uint32_t step;
    bool ended;
};

// Arrows move focus and check together and wrap within their group. From index 2, Right twice
// gives 4 and Left three times gives 1, which is 1500 ms. Tab lands on a group's checked button,
// so the Space rows focus an unchecked one with a press on Two switches and a release at 10, 10.
// In the row where Up comes before the release of Space, One switch must stay chosen: the late
// release must not check Two switches.
std::vector<SwitchCase> SwitchCases() {
    using M = SwitchMode;
    const SwitchSettings off = Switches(M::Off);
    const SwitchSettings two = Switches(M::TwoSwitches);
    const SwitchSettings one = Switches(M::OneSwitch);
    return {
        {"click One switch", off, ClickAt(SwitchX, OneY), IdOneSwitch, M::OneSwitch, 2000, false},
        {"click Two switches", off, ClickAt(SwitchX, TwoY), IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"click Off", two, ClickAt(SwitchX, OffY), IdSwitchesOff, M::Off, 2000, false},
        {"a click on the checked one keeps it", two, ClickAt(SwitchX, TwoY), IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"one switch, then its speed",
         off, Join({ClickAt(SwitchX, OneY), ClickAt(StepX(3), StepY)}), IdFirstStep + 3, M::OneSwitch, 3000, false},
        {"the fastest and the slowest",
         one, Join({ClickAt(StepX(0), StepY), ClickAt(StepX(4), StepY)}), IdFirstStep + 4, M::OneSwitch, 5000, false},
        {"the speed takes no click without one switch", two, ClickAt(StepX(4), StepY), IdNoMusic, M::TwoSwitches, 2000, false},
        {"the speed's label takes no click", one, ClickAt(250, 103), IdNoMusic, M::OneSwitch, 2000, false},
        {"a speed chosen, then two switches: the speed stays as chosen",
         one, Join({ClickAt(StepX(1), StepY), ClickAt(SwitchX, TwoY)}), IdTwoSwitches, M::TwoSwitches, 1500, false},
        {"released off the button", off,
         {Mouse(DialogEventKind::MouseDown, SwitchX, OneY), Mouse(DialogEventKind::MouseUp, SwitchX, 130)},
         IdOneSwitch, M::Off, 2000, false},
        {"the group is one Tab stop, at its checked button", two, {Tab, Tab, Tab, Tab}, IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"Shift+Tab reaches it too", one, {BackTab, BackTab}, IdOneSwitch, M::OneSwitch, 2000, false},
        {"with one switch, the speed is the next stop", one, {Tab, Tab, Tab, Tab, Tab}, IdFirstStep + 2, M::OneSwitch, 2000, false},
        {"and then the check box again", one, {Tab, Tab, Tab, Tab, Tab, Tab}, IdNoMusic, M::OneSwitch, 2000, false},
        {"Down moves and checks", off, {Tab, Tab, Tab, Tab, Down}, IdOneSwitch, M::OneSwitch, 2000, false},
        {"Right as Down", off, {Tab, Tab, Tab, Tab, Right, Right}, IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"Down wraps", two, {Tab, Tab, Tab, Tab, Down}, IdSwitchesOff, M::Off, 2000, false},
        {"Up wraps", off, {Tab, Tab, Tab, Tab, Up}, IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"Left as Up", two, {Tab, Tab, Tab, Tab, Left}, IdOneSwitch, M::OneSwitch, 2000, false},
        {"arrows step the speed", one, {BackTab, Right, Right, Left, Left, Left}, IdFirstStep + 1, M::OneSwitch, 1500, false},
        {"the speed's arrows wrap", one, {BackTab, Right, Right, Right}, IdFirstStep, M::OneSwitch, 1000, false},
        {"the speed's arrows stay in their group", one, {BackTab, Left, Left, Left}, IdFirstStep + 4, M::OneSwitch, 5000, false},
        {"arrows off the radio buttons do nothing", off, {Down, Right, Tab, Up}, IdOk, M::Off, 2000, false},
        {"Space checks a radio button that has the focus", off,
         {Mouse(DialogEventKind::MouseDown, SwitchX, TwoY), Mouse(DialogEventKind::MouseUp, 10, 10), SpaceDown, SpaceUp},
         IdTwoSwitches, M::TwoSwitches, 2000, false},
        {"Space acts on release", off,
         {Mouse(DialogEventKind::MouseDown, SwitchX, TwoY), Mouse(DialogEventKind::MouseUp, 10, 10), SpaceDown},
         IdTwoSwitches, M::Off, 2000, false},
        {"an arrow lets a radio button held by Space go", off,
         {Mouse(DialogEventKind::MouseDown, SwitchX, TwoY), Mouse(DialogEventKind::MouseUp, 10, 10), SpaceDown, Up, SpaceUp},
         IdOneSwitch, M::OneSwitch, 2000, false},
        {"Escape on the switches does nothing", off, {Tab, Tab, Tab, Tab, Down, Escape}, IdOneSwitch, M::OneSwitch, 2000, false},
        {"Enter on the switches presses Ok", off, {Tab, Tab, Tab, Tab, Down, Down, Enter}, IdTwoSwitches, M::TwoSwitches, 2000, true},
        {"Ok leaves with the choice", two,
         Join({ClickAt(SwitchX, OneY), ClickAt(StepX(0), StepY), ClickAt(OkX, OkY)}), IdOk, M::OneSwitch, 1000, true},
        {"Ok leaves with what came", two, ClickAt(OkX, OkY), IdOk, M::TwoSwitches, 2000, true},
    };
}

TEST_F(StartDialogTest, SwitchesChangedByClicksAndKeys) {
    for (const SwitchCase& c : SwitchCases()) {
        SCOPED_TRACE(c.name);
        MusicEnabled = Untouched;
        DialogManager manager;
        StartDialogManager(manager, 19, {0, 0, 640, 480}, c.in);
        for (const DialogEvent& event : c.events) {
            ASSERT_FALSE(manager.dialog.ended) << "events after the end";
            HandleDialogEvent(manager, event);
        }
        EXPECT_EQ(DialogControlId(manager.focus), c.focusId);
        // Compared by name so that a failure prints words. One side is a std::string, which makes
        // this a comparison of the text and not of two pointers.
        EXPECT_EQ(ModeName(manager.dialog.switches.mode), std::string(ModeName(c.mode)));
        EXPECT_EQ(manager.dialog.switches.stepMilliseconds, c.step);
        EXPECT_EQ(manager.dialog.ended, c.ended);
        if (c.ended) {
            EXPECT_EQ(manager.dialog.result, 1);
        }
        // No script in this table ticks the box or presses Help, so a change in either means that
        // a switch's click or key reached the wrong control.
        EXPECT_EQ(manager.dialog.noMusicChecked, false);
        EXPECT_EQ(HelpOpens(), 0);
        // One radio button of each group is checked, and the speed's label follows.
        DialogControlLook looks[DialogControlCount];
        GetDialogLooks(manager, looks);
        int checkedModes = 0, checkedSteps = 0;
        // Adds the flags as 0 or 1, so two checked buttons are caught as well as none. The sum of
        // 1 for the speeds holds because the rows start from and arrive at offered speeds; a row
        // starting at 2500 would give 0.
        for (int i = OffIndex; i <= TwoIndex; ++i) checkedModes += looks[i].checked;
        for (int i = FirstStepIndex; i < StepLabelIndex; ++i) checkedSteps += looks[i].checked;
        EXPECT_EQ(checkedModes, 1);
        EXPECT_EQ(checkedSteps, 1);
    }
}

// Mirrored, the speeds run from the right: the fastest stands rightmost, and the
// switches' buttons at the left.
TEST_F(StartDialogTest, MirroredSwitchesTakeTheirClicksWhereTheyStand) {
    DialogManager manager;
    StartDialogManager(manager, 19, {0, 0, 640, 480}, Switches(SwitchMode::Off));
    manager.rightToLeft = true;
    // The first click has to be the one on One switch, as it enables the speeds. Mirrored, that
    // button covers 7 to 179 and the fastest speed 153 to 167, so 90 and 160 hit them. In the
    // unmirrored layout both points miss the radio buttons.
    for (const DialogEvent& event : Join({ClickAt(90, OneY), ClickAt(160, StepY)})) HandleDialogEvent(manager, event);
    EXPECT_EQ(manager.dialog.switches.mode, SwitchMode::OneSwitch);
    EXPECT_EQ(manager.dialog.switches.stepMilliseconds, 1000u);
    // Left goes to the slower speed that stands left of it; Down as ever to the next.
    HandleDialogEvent(manager, Left);
    EXPECT_EQ(manager.dialog.switches.stepMilliseconds, 1500u);
    HandleDialogEvent(manager, Down);
    EXPECT_EQ(manager.dialog.switches.stepMilliseconds, 2000u);
    // Right undoes what Left and Down did, going from index 2 over 1 to 0: 2000, 1500, 1000.
    // Mirroring swaps Left and Right, while Down keeps its direction through the group.
    HandleDialogEvent(manager, Right);
    HandleDialogEvent(manager, Right);
    EXPECT_EQ(manager.dialog.switches.stepMilliseconds, 1000u);
    EXPECT_EQ(DialogControlId(manager.focus), IdFirstStep);
}

// The test host runs video on the offscreen driver: there is no display to show the
// dialog on, and the program goes on as after Ok with its music on.
TEST_F(StartDialogTest, WithoutADisplayTheProgramGoesOnWithMusic) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so on Windows the rest is compiled but not run, and no
    // dialog waits for a click.
    GTEST_SKIP() << "a Windows session always has a display: the test host's windows, and "
                    "this dialog, appear on it";
#endif
    // Replaces the marker from SetUp with the value for music on, since the claim here is that
    // music is on afterwards.
    MusicEnabled = 1;
    SwitchSettings switches;
    // Neither value is what the dialog starts with when it is given no choice, Off and 2000, so
    // settings reset to those on the way would show in the last two checks.
    switches.mode = SwitchMode::OneSwitch;
    switches.stepMilliseconds = 3000;
    EXPECT_TRUE(ShowStartDialog(switches));
    EXPECT_EQ(int(MusicEnabled), 1);
    EXPECT_EQ(HelpOpens(), 0);
    EXPECT_EQ(switches.mode, SwitchMode::OneSwitch) << "the command line's choice stays";
    EXPECT_EQ(switches.stepMilliseconds, 3000u);
}

}  // namespace
