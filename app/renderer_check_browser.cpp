// The renderer check of the browser build: none. A software WebGL is the browser's choice, and the page never stops for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/renderer_check.h"

bool PassRendererCheck(SwitchMode) { return true; }
