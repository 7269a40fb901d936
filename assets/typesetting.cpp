// Pango on cairo for the texts drawn as pictures: one layout per text, shrunk or wrapped until it fits its box and breaks where a reader expects.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/typesetting.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>

namespace assetgen {
namespace {

// One lock for all of Pango's work: its font map and caches are shared by the threads.
std::mutex PangoLock;

// How each script is set. The rounded face of the page's greeting and buttons is one
// family per script, so that a text's punctuation and digits come from the face of its
// letters; the Noto fonts behind it cover whatever else a text holds. CJK takes the
// variant of the language, whose forms of the same character differ. Arabic and
// Devanagari letters are smaller than Latin ones at the same size, and their marks need
// more pixels: they are set larger, and have a higher floor.
struct ScriptStyle {
    const char* languages;  // space-separated, each with spaces around it
    const char* rounded;
    const char* cjk;
    double scale;         // of the Noto face
    double roundedScale;  // of the rounded face, whose letters may already be large
    double readable;      // pixels
};

const ScriptStyle Styles[] = {
    {" uk ru el vi ", "Comfortaa", "Noto Sans CJK SC", 1.0, 1.0, 8},
    {" ar fa ", "Lemonada", "Noto Sans CJK SC", 1.15, 1.0, 10.5},
    {" hi ", "Lohit Devanagari", "Noto Sans CJK SC", 1.25, 1.25, 12},
    {" ja ", "MotoyaLMaru", "Noto Sans CJK JP", 1.0, 1.0, 9},
    {" zh_CN ", "LXGW WenKai", "Noto Sans CJK SC", 1.0, 1.0, 9},
    {" ko ", "NanumSquareRound", "Noto Sans CJK KR", 1.0, 1.0, 9},
};
const ScriptStyle Latin = {"", "Comic Neue", "Noto Sans CJK SC", 1.0, 1.0, 8};

const ScriptStyle& StyleOf(const std::string& language) {
    for (const ScriptStyle& style : Styles)
        if (std::string(style.languages).find(" " + language + " ") != std::string::npos) return style;
    return Latin;
}

std::string Families(TypeFace face, const ScriptStyle& style) {
    std::string families = face == TypeFace::Rounded ? std::string(style.rounded) + "," : "";
    return families + "Noto Sans,Noto Sans Arabic,Noto Sans Devanagari," + style.cjk;
}

bool IsLetter(gunichar c) { return g_unichar_isalnum(c) || g_unichar_ismark(c); }

bool IsClosing(gunichar c) {
    const GUnicodeType type = g_unichar_type(c);
    if (type == G_UNICODE_CLOSE_PUNCTUATION || type == G_UNICODE_FINAL_PUNCTUATION) return true;
    // The stops and commas of each script, and what may not begin a line in any.
    static const gunichar Stops[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0x2026, 0x060C,
                                     0x061B, 0x061F, 0x0964, '!', ',', '.', ';', ':', '?', '%'};
    return std::find(std::begin(Stops), std::end(Stops), c) != std::end(Stops);
}

gunichar CharAt(const std::string& text, int offset) { return g_utf8_get_char(text.c_str() + offset); }

gunichar CharBefore(const std::string& text, int offset) {
    return g_utf8_get_char(g_utf8_prev_char(text.c_str() + offset));
}

int LettersIn(const std::string& text, int from, int to) {
    int letters = 0;
    for (const char* p = text.c_str() + from; p < text.c_str() + to; p = g_utf8_next_char(p))
        if (g_unichar_isalnum(g_utf8_get_char(p))) ++letters;
    return letters;
}

// Pango breaks between any two CJK characters; a reader expects a break between words
// only. Every run of letters is kept whole: it breaks at spaces, at zero-width spaces and
// after punctuation.
PangoAttrList* KeepWordsWhole(const std::string& text) {
    PangoAttrList* list = pango_attr_list_new();
    const char* begin = text.c_str();
    const char* p = begin;
    while (*p) {
        if (!IsLetter(g_utf8_get_char(p))) {
            p = g_utf8_next_char(p);
            continue;
        }
        const char* start = p;
        while (*p && IsLetter(g_utf8_get_char(p))) p = g_utf8_next_char(p);
        PangoAttribute* keep = pango_attr_allow_breaks_new(FALSE);
        keep->start_index = static_cast<guint>(start - begin);
        keep->end_index = static_cast<guint>(p - begin);
        pango_attr_list_insert(list, keep);
    }
    return list;
}

struct Layout {
    cairo_surface_t* scratch = nullptr;
    cairo_t* measure = nullptr;
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    ~Layout() {
        if (font) pango_font_description_free(font);
        if (layout) g_object_unref(layout);
        if (measure) cairo_destroy(measure);
        if (scratch) cairo_surface_destroy(scratch);
    }
};

void OpenLayout(Layout& l, cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                const std::string& text, const TextFrame& frame) {
    l.scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    l.measure = cairo_create(l.scratch);
    l.layout = pango_cairo_create_layout(cr ? cr : l.measure);
    PangoContext* context = pango_layout_get_context(l.layout);
    // Outlines at their true size: no hinting, no rounding of the metrics.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_language(context, pango_language_from_string(language.c_str()));
    pango_context_set_base_dir(context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_context_changed(l.layout);
    pango_layout_set_auto_dir(l.layout, FALSE);
    pango_layout_set_text(l.layout, text.c_str(), -1);
    PangoAttrList* attributes = KeepWordsWhole(text);
    pango_layout_set_attributes(l.layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_wrap(l.layout, PANGO_WRAP_WORD);
    pango_layout_set_width(l.layout, static_cast<int>(frame.width * PANGO_SCALE));
    PangoAlignment align = rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    if (frame.centred) align = PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(l.layout, align);
    l.font = pango_font_description_from_string(Families(face, StyleOf(language)).c_str());
    pango_font_description_set_weight(l.font, face == TypeFace::Sans ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD);
}

std::string Pixels(double value) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", value);
    return figure;
}

// The layout at one size, and whether it keeps the rules; shiftX and shiftY place it.
SetText SetSize(Layout& l, const std::string& language, const std::string& text, const TextFrame& frame,
                double size, double& shiftX, double& shiftY) {
    pango_font_description_set_absolute_size(l.font, size * PANGO_SCALE);
    pango_layout_set_font_description(l.layout, l.font);
    SetText set;
    set.size = size;
    const int unknown = pango_layout_get_unknown_glyphs_count(l.layout);
    if (unknown > 0) {
        set.problem = std::to_string(unknown) + " letters have no glyph in the fonts";
        return set;
    }
    PangoRectangle ink;
    pango_layout_get_extents(l.layout, &ink, nullptr);
    set.lines = pango_layout_get_line_count(l.layout);
    const double inkLeft = static_cast<double>(ink.x) / PANGO_SCALE;
    const double inkRight = static_cast<double>(ink.x + ink.width) / PANGO_SCALE;
    // The ink decides, not the font's line height: Arabic and Devanagari faces
    // reserve far more room above and below than their letters take.
    const double top = static_cast<double>(ink.y) / PANGO_SCALE;
    const double bottom = static_cast<double>(ink.y + ink.height) / PANGO_SCALE;
    // A letter may reach a little left of its line's start (the J of a line that
    // begins with it): the text then moves right by that much, and has to fit with it.
    const double overhang = std::max(0.0, -inkLeft);
    shiftX = overhang;
    shiftY = (frame.height - (bottom - top)) / 2 - top;
    set.inkX = inkLeft + overhang;
    set.inkY = top + shiftY;
    set.inkWidth = inkRight - inkLeft;
    set.inkHeight = bottom - top;
    set.baseline = static_cast<double>(pango_layout_get_baseline(l.layout)) / PANGO_SCALE + shiftY;
    std::vector<int> starts;
    for (GSList* line = pango_layout_get_lines_readonly(l.layout); line; line = line->next)
        starts.push_back(static_cast<PangoLayoutLine*>(line->data)->start_index);
    if (set.lines > frame.maxLines || inkRight + overhang > frame.width || bottom - top > frame.height) {
        set.problem = "does not fit " + std::to_string(static_cast<int>(frame.width)) + " x " +
                      std::to_string(static_cast<int>(frame.height)) + " pixels at " + Pixels(size) + " px in " +
                      std::to_string(frame.maxLines) + (frame.maxLines > 1 ? " lines" : " line");
    } else if (size < ReadableSize(language) - 1e-9) {
        set.problem = "is set at " + Pixels(size) + " px, below the " + Pixels(ReadableSize(language)) +
                      " px its script needs to be read";
    } else {
        set.problem = LineBreakProblem(text, starts);
    }
    set.fits = set.problem.empty();
    return set;
}

}  // namespace

double ReadableSize(const std::string& language) { return StyleOf(language).readable; }

std::string LineBreakProblem(const std::string& text, const std::vector<int>& lineStarts) {
    const int length = static_cast<int>(text.size());
    for (size_t i = 0; i < lineStarts.size(); ++i) {
        const int start = lineStarts[i];
        const int end = i + 1 < lineStarts.size() ? lineStarts[i + 1] : length;
        if (start > 0 && start < length) {
            const gunichar before = CharBefore(text, start), after = CharAt(text, start);
            const std::string where = "\"" + text.substr(0, start) + " / " + text.substr(start) + "\"";
            if (IsClosing(after)) return "a line starts with closing punctuation: " + where;
            if (IsLetter(before) && IsLetter(after)) return "a word is broken inside: " + where;
        }
        // The last line of a paragraph: the text's last, or one that ends the paragraph.
        const bool endsParagraph = end == length || text[end - 1] == '\n';
        const bool firstOfParagraph = start == 0 || text[start - 1] == '\n';
        if (endsParagraph && !firstOfParagraph && LettersIn(text, start, end) == 1)
            return "a paragraph ends on a line of one letter: \"" + text.substr(start, end - start) + "\"";
    }
    return "";
}

SetText SetAtSize(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                  const std::string& text, const TextFrame& frame, double size, double x, double y) {
    std::lock_guard<std::mutex> hold(PangoLock);
    Layout l;
    OpenLayout(l, cr, face, language, rightToLeft, text, frame);
    double shiftX = 0, shiftY = 0;
    const SetText set = SetSize(l, language, text, frame, size, shiftX, shiftY);
    if (set.fits && cr) {
        cairo_move_to(cr, x + shiftX, y + shiftY);
        pango_cairo_layout_path(cr, l.layout);
    }
    return set;
}

SetText TypesetText(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                    const std::string& text, const TextFrame& frame, double x, double y) {
    std::lock_guard<std::mutex> hold(PangoLock);
    Layout l;
    OpenLayout(l, cr, face, language, rightToLeft, text, frame);
    const ScriptStyle& style = StyleOf(language);
    const double scale = face == TypeFace::Rounded ? style.roundedScale : style.scale;
    const double floor = std::max(frame.minSize * scale, style.readable);
    const double largest = std::max(frame.size * scale, floor);
    double shiftX = 0, shiftY = 0;
    SetText set;
    // As few lines as fit at any size the frame allows: one line wherever one fits.
    for (int lines = 1; lines <= frame.maxLines; ++lines) {
        for (double size = largest; size >= floor - 1e-9; size -= 0.5) {
            set = SetSize(l, language, text, frame, size, shiftX, shiftY);
            if (set.fits && set.lines <= lines) break;
            set.fits = false;
        }
        if (set.fits) break;
    }
    if (!set.fits) {
        // Told at the floor, with all the lines the frame allows.
        set = SetSize(l, language, text, frame, floor, shiftX, shiftY);
        set.fits = false;
        return set;
    }
    if (cr) {
        cairo_move_to(cr, x + shiftX, y + shiftY);
        pango_cairo_layout_path(cr, l.layout);
    }
    return set;
}

}  // namespace assetgen
