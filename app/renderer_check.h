// The renderer check: the page shown when OpenGL is not hardware accelerated.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/switch_scan.h"

// The check after the window opens: false when the program ends there (the user chose
// the driver page).
bool PassRendererCheck(SwitchMode switches);
// True when the user chose the driver page (it has been opened; the program ends).
// While switches are on, Space or Enter plays anyway, once let go: a child with a
// switch is not stopped at the door.
bool ShowRendererCheckPage(SwitchMode switches = SwitchMode::Off);
