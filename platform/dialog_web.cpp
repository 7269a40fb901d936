// The start dialog in a browser: the page's own start form stands for the window, and its answer comes back as the clicks a child would make.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include <deque>

#include "platform/dialog.h"

// The page (packaging/web/shell.html) shows the title picture, "No Music", the
// switches and their speed, Help and Ok, and keeps its answer in Module.startAnswer, a
// promise of an integer resolved by Ok or Enter: bit 0 is "No Music" ticked, bits 1-2
// the switches (0 off, 1 one, 2 two), bits 3-5 the speed's index in the speeds' order.
// Help opens the help page in a tab of its own from the page, since only a click's own
// handler may open one. Escape does nothing and there is no Quit: a tab is left by
// closing it.
EM_ASYNC_JS(int, AwaitStartAnswer, (), { return await Module.startAnswer; });

namespace Platform {

namespace {

// The radio buttons in the dialog's order: Off, One switch, Two switches, then the
// speeds from the fastest, the order of the page's bits.
constexpr int SwitchesRadios = 3;
constexpr int StepRadios = 5;

// The check box, the radio buttons and the default push button (Ok, as nothing else
// takes the focus) as last drawn: the page's answer becomes clicks on them.
DialogControlLook CheckBox;
DialogControlLook Radios[SwitchesRadios + StepRadios];
int RadioCount = 0;
DialogControlLook DefaultButton;
bool HaveLooks = false;
std::deque<DialogEvent> Pending;

void QueueClickOn(const DialogRect& rect) {
    const int x = rect.x + rect.w / 2;
    const int y = rect.y + rect.h / 2;
    Pending.push_back({DialogEventKind::MouseMove, x, y, DialogKey::Other, false});
    Pending.push_back({DialogEventKind::MouseDown, x, y, DialogKey::Other, false});
    Pending.push_back({DialogEventKind::MouseUp, x, y, DialogKey::Other, false});
}

// A click on the radio button chosen within its group, unless it is checked already.
// The speeds' buttons act only with one switch: the switches' click comes first.
void QueueRadioChoice(int first, int count, int chosen) {
    if (chosen < 0 || chosen >= count || first + count > RadioCount) return;
    if (!Radios[first + chosen].checked) QueueClickOn(Radios[first + chosen].rect);
}

void QueueAnswer(int answer) {
    const bool noMusic = (answer & 1) != 0;
    const int switches = (answer >> 1) & 3;
    if (noMusic != CheckBox.checked) QueueClickOn(CheckBox.rect);
    QueueRadioChoice(0, SwitchesRadios, switches);
    if (switches == 1) QueueRadioChoice(SwitchesRadios, StepRadios, (answer >> 3) & 7);
    QueueClickOn(DefaultButton.rect);
}

}  // namespace

// The page has no caption bar of the dialog's own.
int DialogCaptionHeight() { return 0; }

bool OpenDialogDisplay() { return true; }

DialogRect DialogScreenBounds() {
    return {0, 0, EM_ASM_INT({ return window.innerWidth; }),
            EM_ASM_INT({ return window.innerHeight; })};
}

bool OpenDialogWindow(const char*, const char*, bool, int, int, int, int) {
    Pending.clear();
    HaveLooks = false;
    EM_ASM({ Module.showStartPage(); });
    return true;
}

DialogEvent WaitDialogEvent() {
    if (Pending.empty()) {
        const int answer = AwaitStartAnswer();
        if (HaveLooks) QueueAnswer(answer);
        if (Pending.empty()) return {DialogEventKind::Close, 0, 0, DialogKey::Other, false};
    }
    const DialogEvent event = Pending.front();
    Pending.pop_front();
    return event;
}

void DrawDialog(const DialogControlLook* controls, int count) {
    RadioCount = 0;
    for (int i = 0; i < count; ++i) {
        const DialogControlLook& look = controls[i];
        if (look.kind == DialogControlKind::CheckBox) CheckBox = look;
        if (look.kind == DialogControlKind::RadioButton && RadioCount < SwitchesRadios + StepRadios)
            Radios[RadioCount++] = look;
        if (look.kind == DialogControlKind::PushButton && look.isDefault) DefaultButton = look;
    }
    HaveLooks = true;
}

void CloseDialogWindow() {
    EM_ASM({ Module.closeStartPage(); });
}

}  // namespace Platform
