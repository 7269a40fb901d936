// The start dialog's own small window: opened before the game window, drawn with SDL's 2D renderer.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Platform {

// The dialog manager (app/start_dialog.cpp) owns all dialog state and decides what
// every event means; this window only shows what it is told and hands events back,
// in client coordinates (below the caption bar).

struct DialogRect {
    int x, y, w, h;
};

// Label: words that take no clicks, set at the start of their rectangle. RadioButton:
// one of a group, of which the manager keeps one checked; it may have no lettering.
enum class DialogControlKind : uint8_t { Picture, Label, CheckBox, RadioButton, PushButton };

// One control as it is to be drawn now. imageName names an embedded PNG (the picture,
// or the control's lettering); a missing one is simply not drawn.
struct DialogControlLook {
    DialogControlKind kind;
    DialogRect rect;
    const char* imageName;
    bool hot;        // the mouse is over it
    bool pressed;    // held down by the mouse or the space bar
    bool focused;
    bool isDefault;  // the push button that Enter presses
    bool checked;
    bool rightToLeft;  // a box right of its lettering, a label's lettering at its right
    bool enabled;      // greyed, and taking no clicks, when false
};

// Close: a close request for the window. Terminate: the system asks the process to
// end (SIGINT, SIGTERM).
enum class DialogEventKind : uint8_t {
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Close,
    Terminate
};
enum class DialogKey : uint8_t { Other, Tab, Space, Enter, Escape, Up, Down, Left, Right };

struct DialogEvent {
    DialogEventKind kind;
    int x, y;       // mouse events: client pixels
    DialogKey key;  // key events
    bool shift;     // key events: a Shift key is held
};

// The height of the dialog's caption bar in pixels, the system metric that the
// dialog's size is computed from. The window is exactly as large as asked: the
// caption bar takes its top rows and the client area the rest.
int DialogCaptionHeight();

// Starts the display for the dialog. False when there is no display to show a
// window on (video cannot start, or only an offscreen or dummy driver runs); the
// dialog then cannot be shown at all.
bool OpenDialogDisplay();
// The primary display, which the dialog is centred on, in desktop pixels: its origin
// need not be (0, 0) when other displays lie left of or above it.
DialogRect DialogScreenBounds();
// A borderless window with its own caption bar, which drags the window, and no
// close box; rightToLeft puts the caption's lettering at its right. False when it
// cannot be created.
bool OpenDialogWindow(const char* caption, const char* captionImage, bool rightToLeft, int x, int y,
                      int width, int height);
// Blocks until the next event that matters to the dialog.
DialogEvent WaitDialogEvent();
void DrawDialog(const DialogControlLook* controls, int count);
// Destroys the window. The display stays open for the game window: a display server
// may reset when its last client leaves, and the game window would then find none.
void CloseDialogWindow();

}  // namespace Platform
