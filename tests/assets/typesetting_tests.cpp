// The generator's typesetting: a text shrinks to its floor or wraps to fit its frame, never leaves it, and a letter without a glyph or a text that cannot fit is refused.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/typesetting.h"

#include <gtest/gtest.h>

#include <string>

namespace assettest {
namespace {

using assetgen::SetText;
using assetgen::TextFrame;
using assetgen::TypeFace;
using assetgen::TypesetText;

// Lays short labels into small frames and judges the result by its reported measurements; no drawn
// picture is looked at, and the first argument of TypesetText is null throughout. The tests read
// the returned SetText in a fixed order: first whether the text fits, then either its ink box,
// size and line count, or the wording of the problem. This helper holds the limits that a fitting
// text must keep, and its slack of 1e-6 absorbs floating-point rounding in the sums.
void ExpectInsideFrame(const SetText& set, const TextFrame& frame) {
    EXPECT_GE(set.inkX, 0);
    EXPECT_LE(set.inkX + set.inkWidth, frame.width + 1e-6);
    EXPECT_GE(set.inkY, -1e-6);
    EXPECT_LE(set.inkY + set.inkHeight, frame.height + 1e-6);
    EXPECT_GE(set.size, frame.minSize);
    EXPECT_LE(set.size, frame.size);
    EXPECT_LE(set.lines, frame.maxLines);
}

// A frame lists width, height, size, minSize, maxLines and a flag. Where size and minSize are both
// 11, as for the six words in a width of 80, shrinking is ruled out and only wrapping can make the
// text fit. The long single word has four lines to use but no space to break at, so it is refused.
TEST(Typesetting, ATextShrinksOrWrapsToFitAndNeverLeavesItsFrame) {
    struct Case {
        const char* language;
        bool rightToLeft;
        const char* text;
        TextFrame frame;
        bool fits;
        int minLines;  // at least this many lines, when it fits
    } cases[] = {
        {"en", false, "Ok", {66, 18, 11, 9, 1, true}, true, 1},
        {"en", false, "A rather long label", {66, 18, 11, 8, 1, true}, false, 0},
        {"fr", false, "Sans musique", {56, 24, 11, 8, 2, false}, true, 2},
        {"en", false, "one two three four five six", {80, 60, 11, 11, 4, false}, true, 2},
        {"en", false, "Unbreakablewordthatistoolong", {60, 60, 11, 9, 4, false}, false, 0},
        {"ar", true, "\u0628\u062f\u0648\u0646 \u0645\u0648\u0633\u064a\u0642\u0649", {56, 24, 11, 8, 2, false}, true, 1},
        {"ja", false, "\u97f3\u697d\u306a\u3057", {56, 24, 11, 8, 2, false}, true, 1},
        {"hi", false, "\u0938\u0902\u0917\u0940\u0924 \u0928\u0939\u0940\u0902", {56, 24, 11, 8, 2, false}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.text + "\"");
        const SetText set = TypesetText(nullptr, TypeFace::Sans, c.language, c.rightToLeft, c.text, c.frame, 0, 0);
        ASSERT_EQ(set.fits, c.fits) << set.problem;
        if (!set.fits) {
            // The reason matters as much as the refusal: a text turned down for a missing glyph
            // would fail here.
            EXPECT_NE(set.problem.find("does not fit"), std::string::npos) << set.problem;
            continue;
        }
        ExpectInsideFrame(set, c.frame);
        EXPECT_GE(set.lines, c.minLines);
    }
}

TEST(Typesetting, ATextALittleTooWideIsSetALittleSmaller) {
    // Size and floor are both 11, so this measures the text at full size.
    const TextFrame wide = {1000, 30, 11, 11, 1, false};
    const SetText natural = TypesetText(nullptr, TypeFace::Sans, "de", false, "Ohne Musik", wide, 0, 0);
    ASSERT_TRUE(natural.fits) << natural.problem;
    // Only the ink is cut to nine tenths; the offset before it is kept whole.
    const TextFrame narrow = {natural.inkX + natural.inkWidth * 0.9, 30, 11, 8, 1, false};
    const SetText set = TypesetText(nullptr, TypeFace::Sans, "de", false, "Ohne Musik", narrow, 0, 0);
    ASSERT_TRUE(set.fits) << set.problem;
    EXPECT_LT(set.size, 11);
    // Scaling by 0.9 gives about 11 x 0.9 = 9.9, so 9.5 leaves a little room for the search, while
    // a jump straight to the floor of 8 would fail.
    EXPECT_GE(set.size, 9.5) << "no smaller than it needs";
    EXPECT_EQ(set.lines, 1);
    ExpectInsideFrame(set, narrow);
}

TEST(Typesetting, ALetterWithoutAGlyphIsRefused) {
    // U+0378 is unassigned, U+E000 a private character: no font of the system has either.
    for (const char* text : {"Ok \u0378", "\ue000 Help"}) {
        SCOPED_TRACE(text);
        const SetText set = TypesetText(nullptr, TypeFace::Sans, "en", false, text, {300, 40, 11, 9, 1, false}, 0, 0);
        EXPECT_FALSE(set.fits);
        EXPECT_NE(set.problem.find("no glyph"), std::string::npos) << set.problem;
    }
}

TEST(Typesetting, RightToLeftTheTextEndsAtTheRight) {
    const TextFrame frame = {300, 40, 11, 11, 1, false};
    const SetText ltr = TypesetText(nullptr, TypeFace::Sans, "en", false, "Kipolo", frame, 0, 0);
    const SetText rtl =
        TypesetText(nullptr, TypeFace::Sans, "ar", true, "\u0645\u0631\u062d\u0628\u0627", frame, 0, 0);
    ASSERT_TRUE(ltr.fits && rtl.fits);
    EXPECT_LT(ltr.inkX, 5) << "left to right starts at the left";
    EXPECT_GT(rtl.inkX + rtl.inkWidth, frame.width - 5) << "right to left ends at the right";
}

}  // namespace
}  // namespace assettest
