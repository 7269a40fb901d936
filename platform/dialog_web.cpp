// The start dialog in a browser: the page's own start form stands for the window, and its answer comes back as the clicks a child would make.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include <deque>

#include "platform/dialog.h"

// The page (packaging/web/shell.html) shows the title picture, "No Music", Help and
// Ok, and keeps its answer in Module.startAnswer, a promise of an integer whose bit 0
// is No Music ticked (the others hold the switches' choice), resolved by Ok or Enter. Help opens the help page in a tab of its own from the
// page, since only a click's own handler may open one. Escape does nothing and there
// is no Quit: a tab is left by closing it.
EM_ASYNC_JS(int, AwaitStartAnswer, (), { return await Module.startAnswer; });

namespace Platform {

namespace {

// The check box and the default push button (Ok, as nothing else takes the focus) as
// last drawn: the page's answer becomes clicks on them.
DialogControlLook CheckBox;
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
        const bool noMusic = (AwaitStartAnswer() & 1) != 0;
        if (HaveLooks && noMusic != CheckBox.checked) QueueClickOn(CheckBox.rect);
        if (HaveLooks) QueueClickOn(DefaultButton.rect);
        if (Pending.empty()) return {DialogEventKind::Close, 0, 0, DialogKey::Other, false};
    }
    const DialogEvent event = Pending.front();
    Pending.pop_front();
    return event;
}

void DrawDialog(const DialogControlLook* controls, int count) {
    for (int i = 0; i < count; ++i) {
        const DialogControlLook& look = controls[i];
        if (look.kind == DialogControlKind::CheckBox) CheckBox = look;
        if (look.kind == DialogControlKind::PushButton && look.isDefault) DefaultButton = look;
    }
    HaveLooks = true;
}

void CloseDialogWindow() {
    EM_ASM({ Module.closeStartPage(); });
}

}  // namespace Platform
