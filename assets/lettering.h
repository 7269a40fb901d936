// Text in pictures without words of a language (the title, the review sheets): the rounded font and a bold sans, as cairo paths.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

enum class Font { Rounded, SansBold };

// Loads the font files; call once before the threads start. False when one is missing.
bool OpenFonts();
void CloseFonts();

struct TextBox {
    double x, y, width, height;  // ink extents relative to the baseline origin
    double advance;
};

TextBox MeasureText(Font font, double size, const std::string& text);
// Adds the outline of text to the current path with its baseline origin at (x, y).
void TextPath(cairo_t* cr, Font font, double size, const std::string& text, double x, double y);
// The same with the ink box centred on (cx, cy).
void CentredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy);

}  // namespace assetgen
