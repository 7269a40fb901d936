// The start dialog's window-free parts: its procedure, its size and the dialog manager's focus, keys and clicks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "app/switch_scan.h"
#include "platform/dialog.h"

// The dialog window's vocabulary, which the manager speaks throughout.
using Platform::DialogControlKind;
using Platform::DialogControlLook;
using Platform::DialogEvent;
using Platform::DialogEventKind;
using Platform::DialogKey;
using Platform::DialogRect;

// Command ids of the template's controls, and the cancel command that Escape sends.
constexpr uint16_t IdCancel = 2;
constexpr uint16_t IdOk = 102;
constexpr uint16_t IdQuit = 103;
constexpr uint16_t IdHelp = 107;
constexpr uint16_t IdNoMusic = 118;
constexpr uint16_t IdSwitchesOff = 120;
constexpr uint16_t IdOneSwitch = 121;
constexpr uint16_t IdTwoSwitches = 122;
// The speeds' radio buttons, in the order of SwitchStepChoices.
constexpr uint16_t IdFirstStep = 130;

// The notification code a button puts in the high word of a command's wParam.
constexpr uint32_t ButtonClicked = 0;

// Close stands for every message the procedure does not handle: the close request
// of a window manager (there is no close box) or of the system.
enum class DialogMessage : uint8_t { InitDialog, Command, Close };

// What the procedure reads from the system and what it leaves behind.
struct StartDialogState {
    int captionHeight = 0;  // pixels, taken as dialog units by the resize
    // The primary display in desktop pixels; it need not start at (0, 0).
    DialogRect screen = {0, 0, 0, 0};
    bool noMusicChecked = false;
    // The Switches radio buttons and, with one switch, the speed's.
    SwitchSettings switches;
    DialogRect placement = {0, 0, 0, 0};  // screen pixels, set by InitDialog
    bool ended = false;
    int result = 0;  // of EndDialog: 1 Ok, 0 Quit
};

// The dialog procedure; true when it handled the message. Only the low word of
// wParam, the control id, is looked at.
bool StartDialogProc(StartDialogState& dialog, DialogMessage message, uint32_t wParam);

// Dialog units to pixels with the base units of an 8-point sans-serif dialog font.
DialogRect MapDialogRect(DialogRect units);

// The controls in template order: the picture, No Music, Ok, Quit, Help, then the
// Switches label and its three radio buttons, the five speeds' radio buttons and the
// label that names the chosen speed.
constexpr int DialogControlCount = 15;
constexpr int SwitchStepCount = sizeof(SwitchStepChoices) / sizeof(SwitchStepChoices[0]);
// The control id at a template index (the picture's is -1).
int DialogControlId(int index);

// The dialog manager: focus, hover and the control held down, over the procedure.
struct DialogManager {
    StartDialogState dialog;
    // Mirrored, as for a language written right to left: the controls change sides.
    bool rightToLeft = false;
    // The controls' pictures, their lettering in the chosen language.
    std::string imageNames[DialogControlCount];
    // The speed label's lettering for each speed, in the order of SwitchStepChoices.
    std::string stepImageNames[SwitchStepCount];
    int focus = -1;    // template index
    int hot = -1;      // under the mouse
    int pressed = -1;  // held by the mouse or by Space
    bool pressedBySpace = false;
    bool mouseInside = false;  // the held control is under the mouse
};

// Sends InitDialog and puts the focus on the first control that takes it; the radio
// buttons show switches checked.
void StartDialogManager(DialogManager& manager, int captionHeight, DialogRect screen,
                        const SwitchSettings& switches = SwitchSettings{});
void HandleDialogEvent(DialogManager& manager, const DialogEvent& event);
// The controls as they are to be drawn now, in template order; rectangles in client
// pixels. Fills DialogControlCount entries.
void GetDialogLooks(const DialogManager& manager, DialogControlLook* looks);
