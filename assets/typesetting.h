// Text of any language laid out by Pango (HarfBuzz shaping, the language's line breaks) in Debian's Noto fonts, fitted into a box.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

enum class TypeFace { Sans, SansBold, Rounded };

// The box a text must fit in, and how it may be made to: the type shrinks in half-pixel
// steps from size down to minSize, and wraps into at most maxLines lines. It is never cut.
struct TextFrame {
    double width, height;
    double size, minSize;
    int maxLines;
    bool centred;  // else aligned at the start of the line: left, or right in a language written right to left
};

struct SetText {
    bool fits = false;
    std::string problem;  // why not, for the build's error
    double size = 0;      // the size it was set in
    int lines = 0;
    // The ink, relative to the frame's top left: the ink is centred in the frame.
    double inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};

// Sets text in language ("en", "fr", "ar"...) and, when it fits, adds its outline to
// cr's path with the frame's top left at (x, y). With a null cr it only measures.
SetText TypesetText(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                    const std::string& text, const TextFrame& frame, double x, double y);

}  // namespace assetgen
