// Switch scanning: a highlight over the current screen's choices, stepped and chosen with one or two switches.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

enum class SwitchMode : uint8_t { Off, OneSwitch, TwoSwitches };

struct SwitchSettings {
    SwitchMode mode = SwitchMode::Off;
    // One switch: the time the highlight rests on each choice.
    uint32_t stepMilliseconds = 2000;
};

// The speeds offered for one switch, in the order the dialog and the page show them.
constexpr uint32_t SwitchStepChoices[] = {1000, 1500, 2000, 3000, 5000};

// From the command line: --switches=1 or 2, --scan-seconds=1, 1.5, 2, 3 or 5. A wrong
// value leaves switches off and writes one line to the log; other arguments are not
// looked at.
SwitchSettings ReadSwitchOptions(int argc, const char* const* argv);

// Once the menu is current; Off leaves every path of the mouse, touch and keys as it is.
void StartSwitchScanning(const SwitchSettings& settings);
// In the main loop's turn, before the frame routine: reads the switches, steps or
// chooses, and moves the engine's pointer.
void RunSwitchScan();
// After ResetView, over the game and the home button, below the cursor.
void DrawSwitchHighlight();
void StopSwitchScanning();
// Switches play and no real mouse has taken over: the ring is shown and the cursor is
// not; the home button's picture stands under Home's ring.
bool IsSwitchScanShown();
