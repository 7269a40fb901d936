// The page shown when OpenGL is not hardware accelerated.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// True when the user chose the driver page (it has been opened; the program ends).
bool ShowRendererCheckPage();
