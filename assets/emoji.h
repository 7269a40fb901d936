// The colour emoji glyphs that become the animals: read once from the emoji font, shared read-only.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

// Loads the emoji font; call once before any thread asks for a glyph. False when the font is missing.
bool OpenEmojiFont(const char* path);
void CloseEmojiFont();

// A new surface holding the glyph of `codepoint`, trimmed to its visible pixels; the caller
// destroys it. Safe to call from several threads.
cairo_surface_t* EmojiSurface(uint32_t codepoint);

}  // namespace assetgen
