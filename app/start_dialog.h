// The start dialog: "No Music", Help, Quit and Ok, before any game window exists.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// True on Ok, and when the dialog cannot be shown at all; false on Quit.
bool ShowStartDialog();
void OpenHelp();
