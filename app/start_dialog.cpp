// The start dialog: "No Music", Help, Quit and Ok, before any game window exists.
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

struct TemplateControl {
    DialogControlKind kind;
    int id;
    const char* imageName;
    DialogRect units;
    bool tabStop;
};

// The template, in its own order, which is also the Tab order.
constexpr TemplateControl Template[DialogControlCount] = {
    {DialogControlKind::Picture, -1, "title.png", {5, 10, 160, 120}, false},
    {DialogControlKind::CheckBox, IdNoMusic, "text_nomusic.png", {110, 84, 50, 15}, true},
    {DialogControlKind::PushButton, IdOk, "text_ok.png", {170, 105, 50, 16}, true},
    {DialogControlKind::PushButton, IdQuit, "text_quit.png", {110, 105, 50, 16}, true},
    {DialogControlKind::PushButton, IdHelp, "text_help.png", {5, 105, 50, 16}, true},
};
constexpr int OkIndex = 2;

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
    if (control.kind == DialogControlKind::Picture) {
        rect.w = PictureWidth;
        rect.h = PictureHeight;
    }
    if (rightToLeft) rect.x = MapDialogRect({0, 0, ResizedWidthUnits, 0}).w - rect.x - rect.w;
    return rect;
}

// The control that takes clicks at (x, y), or -1; the picture takes none.
int HitTest(const DialogManager& manager, int x, int y) {
    for (int i = 0; i < DialogControlCount; ++i) {
        if (Template[i].tabStop && Inside(ControlRect(i, manager.rightToLeft), x, y)) return i;
    }
    return -1;
}

int NextTabStop(int from, int step) {
    int i = from;
    for (int n = 0; n < DialogControlCount; ++n) {
        i = (i + step + DialogControlCount) % DialogControlCount;
        if (Template[i].tabStop) return i;
    }
    return from;
}

// A focused push button is the one Enter presses; otherwise Ok is.
int DefaultButton(const DialogManager& manager) {
    if (manager.focus >= 0 && Template[manager.focus].kind == DialogControlKind::PushButton)
        return manager.focus;
    return OkIndex;
}

void SendCommand(DialogManager& manager, uint16_t id) {
    StartDialogProc(manager.dialog, DialogMessage::Command, (ButtonClicked << 16) | id);
}

// A completed click: an automatic check box toggles itself before it notifies.
void Click(DialogManager& manager, int index) {
    if (Template[index].kind == DialogControlKind::CheckBox)
        manager.dialog.noMusicChecked = !manager.dialog.noMusicChecked;
    SendCommand(manager, static_cast<uint16_t>(Template[index].id));
}

void ReleasePress(DialogManager& manager) {
    manager.pressed = -1;
    manager.pressedBySpace = false;
    manager.mouseInside = false;
}

void OnKeyDown(DialogManager& manager, DialogKey key, bool shift) {
    switch (key) {
    case DialogKey::Tab:
        // Moving the focus away lets a button held by Space go without a click.
        if (manager.pressedBySpace) ReleasePress(manager);
        manager.focus = NextTabStop(manager.focus, shift ? -1 : 1);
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

void StartDialogManager(DialogManager& manager, int captionHeight, DialogRect screen) {
    manager = DialogManager{};
    manager.rightToLeft = IsRightToLeft();
    // The title picture has no words; the lettering is drawn for each language.
    for (int i = 0; i < DialogControlCount; ++i)
        manager.imageNames[i] = Template[i].kind == DialogControlKind::Picture ? Template[i].imageName
                                                                               : LocalisedResource(Template[i].imageName);
    manager.dialog.captionHeight = captionHeight;
    manager.dialog.screen = screen;
    // A procedure that answers true to InitDialog leaves the focus to the manager,
    // which gives it to the first control that takes it.
    if (StartDialogProc(manager.dialog, DialogMessage::InitDialog, 0))
        manager.focus = NextTabStop(DialogControlCount - 1, 1);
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
                    manager.imageNames[i].c_str(),
                    manager.hot == i,
                    held,
                    manager.focus == i,
                    i == defaultButton,
                    control.kind == DialogControlKind::CheckBox && manager.dialog.noMusicChecked,
                    manager.rightToLeft};
    }
}

bool ShowStartDialog() {
    // A dialog that cannot be shown answers as if Ok had been pressed, and the
    // program starts with its music on.
    if (!Platform::OpenDialogDisplay()) return true;
    DialogManager manager;
    StartDialogManager(manager, Platform::DialogCaptionHeight(), Platform::DialogScreenBounds());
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
    return manager.dialog.result != 0;
}

void OpenHelp() { OpenDocument(ResolveDataPath(HelpPagePath("index.html").c_str()), true); }
