// The start dialog: "No Music", the switches and their speed, Help, Quit and Ok, before any game window exists.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/switch_scan.h"

// True on Ok, and when the dialog cannot be shown at all; false on Quit. switches
// comes in as the command line gave it, shown checked, and goes out as the user chose
// it; a dialog that cannot be shown leaves it as it came.
bool ShowStartDialog(SwitchSettings& switches);
void OpenHelp();
