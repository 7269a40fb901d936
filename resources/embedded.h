// Files built into the program: the start dialog's picture and lettering, and the icon.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// One file image compiled into the program. The bytes are static and live for the
// whole run; nobody frees them.
struct EmbeddedFile {
    const unsigned char* bytes;
    std::size_t size;
};

// The files are PNG images named as below; the asset generator writes them and the
// source that holds them at build time. An unknown name answers {nullptr, 0}.
//   "title.png"                  150 x 109, the start dialog's picture
//   "icon16.png" ... "icon256.png"  the program's icon at 16, 32, 48, 64, 128, 256
//   "text_caption.png", "text_nomusic.png", "text_ok.png", "text_quit.png",
//   "text_help.png", "text_switches.png", "text_switchesoff.png", "text_oneswitch.png",
//   "text_twoswitches.png", "text_step0.png" ... "text_step4.png" (each speed)
//                                the dialog's lettering, dark text on transparent
EmbeddedFile FindEmbeddedFile(const char* name);
