// The scanner's turn for a given screen's entry, shared by switch_scan.cpp and its tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "games/screens.h"

// RunSwitchScan's whole turn, for the screen whose entry this is (null: no screen
// runs). The screens' table gives RunSwitchScan its entry; a test hands a table of
// its own over a real screen's frame routine.
void RunSwitchScanFor(const ScreenEntry* screen);

