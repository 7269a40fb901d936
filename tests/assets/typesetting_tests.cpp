// The generator's typesetting: a text shrinks to its floor or wraps to fit its frame, never leaves it, breaks only between words, stays readable, and a letter without a glyph or a text that cannot fit is refused.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/typesetting.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace assettest {
namespace {

using assetgen::LineBreakProblem;
using assetgen::ReadableSize;
using assetgen::SetAtSize;
using assetgen::SetText;
using assetgen::TextFrame;
using assetgen::TypeFace;
using assetgen::TypesetText;

void ExpectInsideFrame(const SetText& set, const TextFrame& frame) {
    EXPECT_GE(set.inkX, 0);
    EXPECT_LE(set.inkX + set.inkWidth, frame.width + 1e-6);
    EXPECT_GE(set.inkY, -1e-6);
    EXPECT_LE(set.inkY + set.inkHeight, frame.height + 1e-6);
    EXPECT_LE(set.lines, frame.maxLines);
}

// Latin letters take the frame's sizes as they are.
void ExpectInsideSizes(const SetText& set, const TextFrame& frame) {
    EXPECT_GE(set.size, frame.minSize);
    EXPECT_LE(set.size, frame.size);
}

// Where plain Pango, as the generator used it before words were kept whole, starts each
// line of text set in family at size, width pixels wide.
std::vector<int> PlainPangoLineStarts(const char* language, const char* family, const std::string& text, double width,
                                      double size) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    pango_context_set_language(context, pango_language_from_string(language));
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(family);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    std::vector<int> starts;
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
        starts.push_back(static_cast<PangoLayoutLine*>(line->data)->start_index);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    return starts;
}

// Byte offsets of the marks "|" in marked, and the text without them.
std::vector<int> MarkedLineStarts(const std::string& marked, std::string& text) {
    std::vector<int> starts = {0};
    text.clear();
    for (char c : marked) {
        if (c == '|')
            starts.push_back(static_cast<int>(text.size()));
        else
            text += c;
    }
    return starts;
}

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
        {"fr", false, "Sans musique", {56, 24, 11, 8, 2, false}, true, 1},
        {"en", false, "one two three four five six", {80, 60, 11, 11, 4, false}, true, 2},
        {"en", false, "Unbreakablewordthatistoolong", {60, 60, 11, 9, 4, false}, false, 0},
        // Arabic is not set below its readable size to fit.
        {"ar", true, "\u0628\u062f\u0648\u0646 \u0645\u0648\u0633\u064a\u0642\u0649", {56, 24, 11, 8, 2, false}, false, 0},
        {"ar", true, "\u0628\u062f\u0648\u0646 \u0645\u0648\u0633\u064a\u0642\u0649", {150, 24, 11, 8, 2, false}, true, 1},
        {"ja", false, "\u97f3\u697d\u306a\u3057", {56, 24, 11, 8, 2, false}, true, 1},
        {"hi", false, "\u0938\u0902\u0917\u0940\u0924 \u0928\u0939\u0940\u0902", {56, 24, 11, 8, 2, false}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.text + "\"");
        const SetText set = TypesetText(nullptr, TypeFace::Sans, c.language, c.rightToLeft, c.text, c.frame, 0, 0);
        ASSERT_EQ(set.fits, c.fits) << set.problem;
        if (!set.fits) {
            EXPECT_NE(set.problem.find("does not fit"), std::string::npos) << set.problem;
            continue;
        }
        ExpectInsideFrame(set, c.frame);
        EXPECT_GE(set.lines, c.minLines);
        if (std::string(c.language) != "hi" && std::string(c.language) != "ar") ExpectInsideSizes(set, c.frame);
    }
}

TEST(Typesetting, ALabelTakesOneLineWheneverOneLineFits) {
    struct Case {
        const char* language;
        const char* text;
        TextFrame frame;
        int lines;
    } cases[] = {
        // Shrunk to one line rather than wrapped at its full size.
        {"fr", "Sans musique", {56, 24, 11, 8, 2, false}, 1},
        {"de", "Keine Musik", {150, 24, 11, 8, 2, false}, 1},
        // Two lines only where one line does not fit even at the floor.
        {"en", "Play anyway, or get a driver", {60, 60, 11, 11, 3, true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.text + "\"");
        const SetText set = TypesetText(nullptr, TypeFace::Sans, c.language, false, c.text, c.frame, 0, 0);
        ASSERT_TRUE(set.fits) << set.problem;
        EXPECT_EQ(set.lines, c.lines);
        ExpectInsideFrame(set, c.frame);
    }
    // With the room, a label keeps its full size.
    const SetText wide = TypesetText(nullptr, TypeFace::Sans, "de", false, "Keine Musik", {150, 24, 11, 8, 2, false}, 0, 0);
    EXPECT_EQ(wide.size, 11) << "Keine Musik shrunk although 150 pixels are free";
}

TEST(Typesetting, LinesBreakOnlyWhereAReaderExpects) {
    struct Case {
        const char* marked;  // the text, each line after the first starting at a "|"
        const char* problem;  // part of the problem told, or "" for none
    } cases[] = {
        {"Jouer quand |même", ""},
        {"one two |three", ""},
        {"\u30c9\u30e9\u30a4|\u30d0\u30fc", "a word is broken inside"},  // ドライ / バー
        {"\u3044\u308b\u305f|\u3081", "a word is broken inside"},  // いるた / め
        {"\u3053\u306e\u307e\u307e\u200b|\u904a\u3076", ""},  // このまま / 遊ぶ at the translator's mark
        {"\u6162\u3002|\u60a8\u53ef\u4ee5", ""},  // after a full stop
        {"Accelera|tion", "a word is broken inside"},
        {"\u00e0 toi |\u00bb", "closing punctuation"},
        {"\u5f88\u6162|\u3002", "closing punctuation"},
        {"\u4e00\u4e2a\u9a71\u52a8\u7a0b|\u5e8f\u3002", "a word is broken inside"},
        {"\u4e00\u4e2a\u9a71\u52a8\u7a0b\u200b|\u5e8f\u3002", "one letter"},  // 序。 alone
        {"Kipolo a sept jeux, et |y", "one letter"},
        {"first |line\n\nA", ""},  // a paragraph of one letter on its own line is whole
    };
    for (const Case& c : cases) {
        std::string text;
        const std::vector<int> starts = MarkedLineStarts(c.marked, text);
        const std::string problem = LineBreakProblem(text, starts);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.marked;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos)
                << c.marked << ": expected a problem with \"" << c.problem << "\", got \"" << problem << "\"";
    }
}

// The renderer page as the generator drew it before its texts were checked: plain Pango
// broke Japanese and Chinese between any two characters. The check finds each fault,
// and the texts as the catalogues have them now are set without one.
TEST(Typesetting, TheRendererPageOfBeforeFailsTheCheckAndTheMendedTextsPass) {
    struct Case {
        const char* language;
        const char* family;
        const char* before;
        double width, size;
        const char* mended;
        TypeFace face;
        TextFrame frame;
    } cases[] = {
        {"ja", "Noto Sans CJK JP", "\u30c9\u30e9\u30a4\u30d0\u30fc", 98, 25,  // ドライバー
         "\u30c9\u30e9\u30a4\u30d0\u30fc\u3092\u200b\u5165\u624b", TypeFace::Rounded, {108, 76, 25, 15, 3, true}},
        {"ja", "Noto Sans CJK JP",
         "\u3053\u306e\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc\u306f\u30b0\u30e9\u30d5\u30a3\u30c3\u30af"
         "\u30a2\u30af\u30bb\u30e9\u30ec\u30fc\u30b7\u30e7\u30f3\u306a\u3057\u3067 Kipolo \u3092\u63cf\u3044"
         "\u3066\u3044\u308b\u305f\u3081\u3001\u30b2\u30fc\u30e0\u304c\u9045\u304f\u306a\u308b\u3053\u3068"
         "\u304c\u3042\u308a\u307e\u3059\u3002",
         405, 19,
         "\u3053\u306e\u30b3\u30f3\u30d4\u30e5\u30fc\u30bf\u30fc\u306f\u200b\u30b0\u30e9\u30d5\u30a3\u30c3"
         "\u30af\u200b\u30a2\u30af\u30bb\u30e9\u30ec\u30fc\u30b7\u30e7\u30f3\u200b\u306a\u3057\u3067 Kipolo "
         "\u3092\u200b\u52d5\u304b\u3057\u3066\u200b\u3044\u308b\u305f\u3081\u3001\u30b2\u30fc\u30e0\u304c"
         "\u200b\u9045\u304f\u306a\u308b\u200b\u3053\u3068\u304c\u200b\u3042\u308a\u307e\u3059\u3002",
         TypeFace::SansBold, {405, 215, 19, 15, 9, false}},
        {"zh_CN", "Noto Sans CJK SC",
         "\u60a8\u53ef\u4ee5\u7167\u6837\u73a9\uff0c\u4e5f\u53ef\u4ee5\u5148\u4e3a\u663e\u5361\u83b7\u53d6"
         "\u4e00\u4e2a\u9a71\u52a8\u7a0b\u5e8f\u3002",
         272, 19,
         "\u60a8\u53ef\u4ee5\u200b\u7ee7\u7eed\u73a9\uff0c\u4e5f\u53ef\u4ee5\u200b\u5148\u4e3a\u200b\u663e"
         "\u5361\u200b\u83b7\u53d6\u200b\u4e00\u4e2a\u200b\u9a71\u52a8\u7a0b\u5e8f\u3002",
         TypeFace::SansBold, {272, 100, 19, 15, 4, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.before + "\"");
        const std::string problem =
            LineBreakProblem(c.before, PlainPangoLineStarts(c.language, c.family, c.before, c.width, c.size));
        EXPECT_NE(problem, "") << "plain Pango's breaks were expected to be refused";
        const SetText set = TypesetText(nullptr, c.face, c.language, false, c.mended, c.frame, 0, 0);
        EXPECT_TRUE(set.fits) << c.mended << ": " << set.problem;
    }
}

// A button's label keeps 4 pixels inside the border, its outline included: its frame is
// the button less 12 pixels on each side. The labels that touched the page's old buttons
// (113 and 122 x 96) do not fit that frame at the size they were set in; set again, they
// fit the page's buttons (124 and 132 x 100).
TEST(Typesetting, LabelsThatTouchedTheirButtonsFailTheMarginAndFitOnceSetAgain) {
    struct Case {
        const char* language;
        bool rightToLeft;
        const char* text;
        double oldSize;
        TextFrame oldFrame, frame;
    } cases[] = {
        {"fr", false, "Jouer quand m\u00eame", 25, {89, 72, 25, 15, 3, true}, {100, 76, 25, 15, 3, true}},
        {"ar", true, "\u0627\u062d\u0635\u0644 \u0639\u0644\u0649 \u062a\u0639\u0631\u064a\u0641", 21.5,
         {89, 72, 25, 15, 3, true}, {100, 76, 25, 15, 3, true}},
        {"ar", true, "\u0627\u0644\u0639\u0628 \u0631\u063a\u0645 \u0630\u0644\u0643", 25,
         {98, 72, 25, 15, 3, true}, {108, 76, 25, 15, 3, true}},
        {"uk", false, "\u0417\u043d\u0430\u0439\u0442\u0438 \u0434\u0440\u0430\u0439\u0432\u0435\u0440", 24.5,
         {98, 72, 25, 15, 3, true}, {108, 76, 25, 15, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.text + "\"");
        const SetText old =
            SetAtSize(nullptr, TypeFace::Rounded, c.language, c.rightToLeft, c.text, c.oldFrame, c.oldSize, 0, 0);
        EXPECT_FALSE(old.fits) << "at " << c.oldSize << " px: " << old.lines << " lines, ink " << old.inkWidth << " x "
                               << old.inkHeight << " in " << c.oldFrame.width << " x " << c.oldFrame.height;
        const SetText set = TypesetText(nullptr, TypeFace::Rounded, c.language, c.rightToLeft, c.text, c.frame, 0, 0);
        ASSERT_TRUE(set.fits) << set.problem;
        ExpectInsideFrame(set, c.frame);
    }
}

TEST(Typesetting, EachScriptStaysAboveItsReadableSize) {
    // The dialog's Hindi labels were set at 11 px, their letters 9 px high.
    const TextFrame button = {66, 18, 11, 8.5, 1, true};
    const char* const okHindi = "\u0920\u0940\u0915 \u0939\u0948";
    const SetText old = SetAtSize(nullptr, TypeFace::Sans, "hi", false, okHindi, button, 11, 0, 0);
    EXPECT_FALSE(old.fits);
    EXPECT_NE(old.problem.find("below"), std::string::npos) << old.problem;
    struct Case {
        const char* language;
        bool rightToLeft;
        const char* text;
    } cases[] = {
        {"en", false, "Help"},
        {"hi", false, okHindi},
        {"ar", true, "\u062e\u0631\u0648\u062c"},
        {"ja", false, "\u30d8\u30eb\u30d7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const SetText set = TypesetText(nullptr, TypeFace::Sans, c.language, c.rightToLeft, c.text, button, 0, 0);
        ASSERT_TRUE(set.fits) << set.problem;
        EXPECT_GE(set.size, ReadableSize(c.language));
        ExpectInsideFrame(set, button);
    }
    EXPECT_GT(ReadableSize("hi"), ReadableSize("en")) << "Devanagari needs more pixels than Latin";
    EXPECT_GT(ReadableSize("ar"), ReadableSize("en")) << "Arabic needs more pixels than Latin";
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
