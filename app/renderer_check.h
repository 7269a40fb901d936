// The renderer check: the page shown when OpenGL is not hardware accelerated.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check after the window opens: false when the program ends there (the user chose
// the driver page).
bool PassRendererCheck();
// True when the user chose the driver page (it has been opened; the program ends).
bool ShowRendererCheckPage();
