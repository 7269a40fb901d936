// Text of any language laid out by Pango (HarfBuzz shaping, the language's line breaks) in Debian's fonts, fitted into a box.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

enum class TypeFace { Sans, SansBold, Rounded };

// The box a text must fit in, and how it may be made to: the type shrinks in half-pixel
// steps from size down to minSize, and wraps into at most maxLines lines. It is never cut.
// The sizes are those of Latin letters: a script that needs more height to be read (Arabic,
// Devanagari) is set larger by its own factor, and never below its readable size.
// A text takes one line whenever one line fits at any size the frame allows.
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
    double baseline = 0;  // of the first line, from the frame's top
};

// Sets text in language ("en", "fr", "ar"...) and, when it fits, adds its outline to
// cr's path with the frame's top left at (x, y). With a null cr it only measures.
// In Chinese and Japanese a line breaks only at a space, after punctuation, or where the
// translator put a zero-width space (U+200B) between two words.
SetText TypesetText(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                    const std::string& text, const TextFrame& frame, double x, double y);

// The same text set at one size, without looking for another: fits says whether that
// setting keeps every rule, and only then is it added to cr's path (when cr is not null).
SetText SetAtSize(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                  const std::string& text, const TextFrame& frame, double size, double x, double y);

// The smallest size in pixels at which the script of language can still be read by a parent.
double ReadableSize(const std::string& language);

// What is wrong with text broken into lines that start at the byte offsets lineStarts
// (the first line's 0 included), or "" when every break falls where a reader expects one:
// no word broken inside, no line that starts with closing punctuation, no paragraph whose
// last line holds a single letter.
std::string LineBreakProblem(const std::string& text, const std::vector<int>& lineStarts);

}  // namespace assetgen
