// The start dialog: "No Music", the switches and their speed, Help, Quit and Ok, before any game window exists.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_dialog.h"

#include "app/start_dialog_local.h"
#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "games/screen.h"

namespace {

// Base units of an 8-point sans-serif dialog font at 96 dpi: a horizontal dialog
// unit is a quarter of 6 pixels (1.5), a vertical one an eighth of 13 (1.625).
constexpr int BaseUnitX = 6;
constexpr int BaseUnitY = 13;

// The dialog's size in dialog units, as InitDialog sets it; the caption's height comes
// on top, taken as units.
constexpr int ResizedWidthUnits = 230;
constexpr int ResizedHeightUnits = 120;

// The title picture's natural size: a bitmap static takes the size of its bitmap,
// whatever size the template gives it.
constexpr int PictureWidth = 150;
constexpr int PictureHeight = 109;

// The radio buttons' groups. The speed's controls act only with one switch.
enum class Group : uint8_t { None, Switches, Step };

struct TemplateControl {
    DialogControlKind kind;
    int id;
    const char* imageName;
    DialogRect units;
    bool tabStop;
    Group group;
    int value;  // a radio button's: the SwitchMode, or the index in SwitchStepChoices
};

using K = DialogControlKind;

// The template, in its own order, which is also the Tab order. A group of radio
// buttons is one stop, at its checked button; the arrow keys move within it. The
// switches stand in the free room right of the picture, above "No Music"; the
// speeds' buttons have no lettering of their own: the label under them names the
// chosen one.
constexpr TemplateControl Template[DialogControlCount] = {
    {K::Picture, -1, "title.png", {5, 10, 160, 120}, false, Group::None, 0},
    {K::CheckBox, IdNoMusic, "text_nomusic.png", {110, 84, 50, 15}, true, Group::None, 0},
    {K::PushButton, IdOk, "text_ok.png", {170, 105, 50, 16}, true, Group::None, 0},
    {K::PushButton, IdQuit, "text_quit.png", {110, 105, 50, 16}, true, Group::None, 0},
    {K::PushButton, IdHelp, "text_help.png", {5, 105, 50, 16}, true, Group::None, 0},
    {K::Label, -1, "text_switches.png", {110, 2, 115, 11}, false, Group::None, 0},
    {K::RadioButton, IdSwitchesOff, "text_switchesoff.png", {110, 13, 115, 11}, true, Group::Switches,
     int(SwitchMode::Off)},
    {K::RadioButton, IdOneSwitch, "text_oneswitch.png", {110, 24, 115, 11}, true, Group::Switches,
     int(SwitchMode::OneSwitch)},
    {K::RadioButton, IdTwoSwitches, "text_twoswitches.png", {110, 35, 115, 11}, true, Group::Switches,
     int(SwitchMode::TwoSwitches)},
    {K::RadioButton, IdFirstStep, "", {118, 47, 10, 10}, true, Group::Step, 0},
    {K::RadioButton, IdFirstStep + 1, "", {130, 47, 10, 10}, true, Group::Step, 1},
    {K::RadioButton, IdFirstStep + 2, "", {142, 47, 10, 10}, true, Group::Step, 2},
    {K::RadioButton, IdFirstStep + 3, "", {154, 47, 10, 10}, true, Group::Step, 3},
    {K::RadioButton, IdFirstStep + 4, "", {166, 47, 10, 10}, true, Group::Step, 4},
    {K::Label, -1, "", {118, 58, 107, 11}, false, Group::Step, 0},
};
constexpr int OkIndex = 2;

// The speed label's lettering, one picture for each speed of SwitchStepChoices.
constexpr const char* StepImageNames[SwitchStepCount] = {
    "text_step0.png", "text_step1.png", "text_step2.png", "text_step3.png", "text_step4.png",
};

// n * numerator / denominator rounded to the nearest integer, halves away from zero.
int MulDiv(int n, int numerator, int denominator) {
    const long long product = static_cast<long long>(n) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

void SetMusicFromCheckBox(const StartDialogState& dialog) {
    MusicEnabled = 1;
    if (dialog.noMusicChecked) MusicEnabled = 0;
}

void EndDialog(StartDialogState& dialog, int result) {
    dialog.ended = true;
    dialog.result = result;
}

void OnOk(StartDialogState& dialog) {
    SetMusicFromCheckBox(dialog);
    EndDialog(dialog, 1);
}

void OnQuit(StartDialogState& dialog) {
    SetMusicFromCheckBox(dialog);
    EndDialog(dialog, 0);
}

void OnHelp(StartDialogState&) { OpenHelp(); }

struct CommandRow {
    uint16_t id;
    void (*handle)(StartDialogState&);
};

// Every other command, the cancel command of Escape among them, does nothing and
// still counts as handled.
constexpr CommandRow CommandTable[] = {
    {IdOk, OnOk},
    {IdQuit, OnQuit},
    {IdHelp, OnHelp},
};

bool OnInitDialog(StartDialogState& dialog, uint32_t) {
    const DialogRect size =
        MapDialogRect({0, 0, ResizedWidthUnits, dialog.captionHeight + ResizedHeightUnits});
    const DialogRect& screen = dialog.screen;
    dialog.placement = {screen.x + (screen.w - size.w) / 2, screen.y + (screen.h - size.h) / 2,
                        size.w, size.h};
    return true;
}

bool OnCommand(StartDialogState& dialog, uint32_t wParam) {
    const uint16_t id = static_cast<uint16_t>(wParam & 0xFFFF);
    for (const CommandRow& row : CommandTable) {
        if (row.id == id) row.handle(dialog);
    }
    return true;
}

struct MessageRow {
    DialogMessage message;
    bool (*handle)(StartDialogState&, uint32_t);
};

// Messages not listed are not handled: the procedure answers false.
constexpr MessageRow MessageTable[] = {
    {DialogMessage::InitDialog, OnInitDialog},
    {DialogMessage::Command, OnCommand},
};

bool Inside(const DialogRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Mirrored, a control keeps its distance from the other side of the client area.
DialogRect ControlRect(int index, bool rightToLeft) {
    const TemplateControl& control = Template[index];
    DialogRect rect = MapDialogRect(control.units);
    if (control.kind == K::Picture) {
        rect.w = PictureWidth;
        rect.h = PictureHeight;
    }
    if (rightToLeft) rect.x = MapDialogRect({0, 0, ResizedWidthUnits, 0}).w - rect.x - rect.w;
    return rect;
}

bool Enabled(const StartDialogState& dialog, int index) {
    return Template[index].group != Group::Step || dialog.switches.mode == SwitchMode::OneSwitch;
}

bool Checked(const StartDialogState& dialog, int index) {
    const TemplateControl& control = Template[index];
    if (control.kind == K::CheckBox) return dialog.noMusicChecked;
    if (control.kind != K::RadioButton) return false;
    if (control.group == Group::Switches) return int(dialog.switches.mode) == control.value;
    return dialog.switches.stepMilliseconds == SwitchStepChoices[control.value];
}

// A radio button's group stops at its checked button, or at its first when none is.
bool IsTabStop(const StartDialogState& dialog, int index) {
    const TemplateControl& control = Template[index];
    if (!control.tabStop || !Enabled(dialog, index)) return false;
    if (control.kind != K::RadioButton) return true;
    int first = -1;
    for (int i = 0; i < DialogControlCount; ++i) {
        if (Template[i].kind != K::RadioButton || Template[i].group != control.group) continue;
        if (Checked(dialog, i)) return i == index;
        if (first < 0) first = i;
    }
    return first == index;
}

// The control that takes clicks at (x, y), or -1; the picture and the labels take none.
int HitTest(const DialogManager& manager, int x, int y) {
    for (int i = 0; i < DialogControlCount; ++i) {
        if (Template[i].tabStop && Enabled(manager.dialog, i) && Inside(ControlRect(i, manager.rightToLeft), x, y))
            return i;
    }
    return -1;
}

int NextTabStop(const StartDialogState& dialog, int from, int step) {
    int i = from;
    for (int n = 0; n < DialogControlCount; ++n) {
        i = (i + step + DialogControlCount) % DialogControlCount;
        if (IsTabStop(dialog, i)) return i;
    }
    return from;
}

// The next radio button of the focused one's group, step 1 or -1, wrapping; -1 when
// the focus is on no radio button.
int NextInGroup(const DialogManager& manager, int step) {
    if (manager.focus < 0 || Template[manager.focus].kind != K::RadioButton) return -1;
    const Group group = Template[manager.focus].group;
    int i = manager.focus;
    for (int n = 0; n < DialogControlCount; ++n) {
        i = (i + step + DialogControlCount) % DialogControlCount;
        if (Template[i].kind == K::RadioButton && Template[i].group == group) return i;
    }
    return manager.focus;
}

// A focused push button is the one Enter presses; otherwise Ok is.
int DefaultButton(const DialogManager& manager) {
    if (manager.focus >= 0 && Template[manager.focus].kind == K::PushButton)
        return manager.focus;
    return OkIndex;
}

void SendCommand(DialogManager& manager, uint16_t id) {
    StartDialogProc(manager.dialog, DialogMessage::Command, (ButtonClicked << 16) | id);
}

// A completed click: an automatic check box toggles itself, an automatic radio button
// checks itself and clears the others of its group, before it notifies.
void Click(DialogManager& manager, int index) {
    const TemplateControl& control = Template[index];
    StartDialogState& dialog = manager.dialog;
    if (control.kind == K::CheckBox) dialog.noMusicChecked = !dialog.noMusicChecked;
    if (control.kind == K::RadioButton && control.group == Group::Switches)
        dialog.switches.mode = static_cast<SwitchMode>(control.value);
    if (control.kind == K::RadioButton && control.group == Group::Step)
        dialog.switches.stepMilliseconds = SwitchStepChoices[control.value];
    SendCommand(manager, static_cast<uint16_t>(control.id));
}

void ReleasePress(DialogManager& manager) {
    manager.pressed = -1;
    manager.pressedBySpace = false;
    manager.mouseInside = false;
}

// An arrow moves the focus within a group of radio buttons and checks the one it
// comes to; elsewhere it does nothing.
void MoveInGroup(DialogManager& manager, int step) {
    const int next = NextInGroup(manager, step);
    if (next < 0) return;
    if (manager.pressedBySpace) ReleasePress(manager);
    manager.focus = next;
    Click(manager, next);
}

void OnKeyDown(DialogManager& manager, DialogKey key, bool shift) {
    switch (key) {
    case DialogKey::Tab:
        // Moving the focus away lets a button held by Space go without a click.
        if (manager.pressedBySpace) ReleasePress(manager);
        manager.focus = NextTabStop(manager.dialog, manager.focus, shift ? -1 : 1);
        break;
    // Left and Right go the way the controls stand: mirrored, the next stands left.
    case DialogKey::Down:
        MoveInGroup(manager, 1);
        break;
    case DialogKey::Up:
        MoveInGroup(manager, -1);
        break;
    case DialogKey::Right:
        MoveInGroup(manager, manager.rightToLeft ? -1 : 1);
        break;
    case DialogKey::Left:
        MoveInGroup(manager, manager.rightToLeft ? 1 : -1);
        break;
    case DialogKey::Space:
        if (manager.pressed < 0 && manager.focus >= 0) {
            manager.pressed = manager.focus;
            manager.pressedBySpace = true;
        }
        break;
    case DialogKey::Enter:
        SendCommand(manager, static_cast<uint16_t>(Template[DefaultButton(manager)].id));
        break;
    case DialogKey::Escape:
        SendCommand(manager, IdCancel);
        break;
    case DialogKey::Other:
        break;
    }
}

void OnKeyUp(DialogManager& manager, DialogKey key) {
    if (key != DialogKey::Space || !manager.pressedBySpace) return;
    const int index = manager.pressed;
    ReleasePress(manager);
    Click(manager, index);
}

// The speed label names the chosen speed; with none chosen it has no lettering.
const char* ImageName(const DialogManager& manager, int index) {
    if (Template[index].kind != K::Label || Template[index].group != Group::Step)
        return manager.imageNames[index].c_str();
    for (int i = 0; i < SwitchStepCount; ++i)
        if (manager.dialog.switches.stepMilliseconds == SwitchStepChoices[i]) return manager.stepImageNames[i].c_str();
    return "";
}

}  // namespace

DialogRect MapDialogRect(DialogRect units) {
    return {MulDiv(units.x, BaseUnitX, 4), MulDiv(units.y, BaseUnitY, 8),
            MulDiv(units.w, BaseUnitX, 4), MulDiv(units.h, BaseUnitY, 8)};
}

bool StartDialogProc(StartDialogState& dialog, DialogMessage message, uint32_t wParam) {
    for (const MessageRow& row : MessageTable) {
        if (row.message == message) return row.handle(dialog, wParam);
    }
    return false;
}

int DialogControlId(int index) { return Template[index].id; }

void StartDialogManager(DialogManager& manager, int captionHeight, DialogRect screen,
                        const SwitchSettings& switches) {
    manager = DialogManager{};
    manager.rightToLeft = IsRightToLeft();
    // The title picture has no words; the lettering is drawn for each language.
    for (int i = 0; i < DialogControlCount; ++i) {
        const char* name = Template[i].imageName;
        manager.imageNames[i] = Template[i].kind == K::Picture || *name == '\0' ? name : LocalisedResource(name);
    }
    for (int i = 0; i < SwitchStepCount; ++i) manager.stepImageNames[i] = LocalisedResource(StepImageNames[i]);
    manager.dialog.captionHeight = captionHeight;
    manager.dialog.screen = screen;
    manager.dialog.switches = switches;
    // A procedure that answers true to InitDialog leaves the focus to the manager,
    // which gives it to the first control that takes it.
    if (StartDialogProc(manager.dialog, DialogMessage::InitDialog, 0))
        manager.focus = NextTabStop(manager.dialog, DialogControlCount - 1, 1);
}

void HandleDialogEvent(DialogManager& manager, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::MouseMove:
        manager.hot = HitTest(manager, event.x, event.y);
        if (manager.pressed >= 0 && !manager.pressedBySpace)
            manager.mouseInside = manager.hot == manager.pressed;
        break;
    case DialogEventKind::MouseDown: {
        const int index = HitTest(manager, event.x, event.y);
        manager.hot = index;
        if (index < 0) break;
        manager.focus = index;
        manager.pressed = index;
        manager.pressedBySpace = false;
        manager.mouseInside = true;
        break;
    }
    case DialogEventKind::MouseUp: {
        if (manager.pressed < 0 || manager.pressedBySpace) break;
        const int index = manager.pressed;
        const bool inside = HitTest(manager, event.x, event.y) == index;
        ReleasePress(manager);
        if (inside) Click(manager, index);
        break;
    }
    case DialogEventKind::KeyDown:
        OnKeyDown(manager, event.key, event.shift);
        break;
    case DialogEventKind::KeyUp:
        OnKeyUp(manager, event.key);
        break;
    case DialogEventKind::Close:
        // Unhandled, a close request becomes the cancel command, which does nothing.
        if (!StartDialogProc(manager.dialog, DialogMessage::Close, 0))
            SendCommand(manager, IdCancel);
        break;
    case DialogEventKind::Terminate:
        // Like a quit message in a modal loop, it ends the dialog past the procedure:
        // the program ends as after Quit, with MusicEnabled as it was.
        EndDialog(manager.dialog, 0);
        break;
    }
}

void GetDialogLooks(const DialogManager& manager, DialogControlLook* looks) {
    const int defaultButton = DefaultButton(manager);
    for (int i = 0; i < DialogControlCount; ++i) {
        const TemplateControl& control = Template[i];
        const bool held = manager.pressed == i && (manager.pressedBySpace || manager.mouseInside);
        looks[i] = {control.kind,
                    ControlRect(i, manager.rightToLeft),
                    ImageName(manager, i),
                    manager.hot == i,
                    held,
                    manager.focus == i,
                    i == defaultButton,
                    Checked(manager.dialog, i),
                    manager.rightToLeft,
                    Enabled(manager.dialog, i)};
    }
}

bool ShowStartDialog(SwitchSettings& switches) {
    // A dialog that cannot be shown answers as if Ok had been pressed, and the
    // program starts with its music on.
    if (!Platform::OpenDialogDisplay()) return true;
    DialogManager manager;
    StartDialogManager(manager, Platform::DialogCaptionHeight(), Platform::DialogScreenBounds(), switches);
    const DialogRect& at = manager.dialog.placement;
    const std::string caption = LocalisedResource("text_caption.png");
    if (!Platform::OpenDialogWindow(Translate(N_("Welcome to Kipolo !")), caption.c_str(), manager.rightToLeft, at.x, at.y,
                          at.w, at.h))
        return true;
    DialogControlLook looks[DialogControlCount];
    while (!manager.dialog.ended) {
        GetDialogLooks(manager, looks);
        Platform::DrawDialog(looks, DialogControlCount);
        HandleDialogEvent(manager, Platform::WaitDialogEvent());
    }
    Platform::CloseDialogWindow();
    switches = manager.dialog.switches;
    return manager.dialog.result != 0;
}

void OpenHelp() { OpenDocument(ResolveDataPath(HelpPagePath("index.html").c_str()), true); }
