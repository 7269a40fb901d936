// The browser's built-in files: none, for the page's start form stands for the start dialog and the page's icons for the window's.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/embedded.h"

// Every name is unknown, as the contract allows: nothing in the browser draws the
// dialog's lettering, and a tab has no window icon to set.
EmbeddedFile FindEmbeddedFile(const char*) { return {nullptr, 0}; }
