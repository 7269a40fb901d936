// Pango on cairo for the texts drawn as pictures: one layout per text, shrunk or wrapped until it fits its box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/typesetting.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <mutex>

namespace assetgen {
namespace {

// One lock for all of Pango's work: its font map and caches are shared by the threads.
std::mutex PangoLock;

// The Latin, Cyrillic and Greek face first, then the face of each other script; CJK in
// the variant of the language, whose forms of the same character differ.
std::string Families(TypeFace face, const std::string& language) {
    std::string families = face == TypeFace::Rounded ? "Comic Neue," : "";
    families += "Noto Sans,Noto Sans Arabic,Noto Sans Devanagari,";
    families += language == "ja" ? "Noto Sans CJK JP" : "Noto Sans CJK SC";
    return families;
}

struct Layout {
    PangoLayout* layout = nullptr;
    ~Layout() {
        if (layout) g_object_unref(layout);
    }
};

}  // namespace

SetText TypesetText(cairo_t* cr, TypeFace face, const std::string& language, bool rightToLeft,
                    const std::string& text, const TextFrame& frame, double x, double y) {
    std::lock_guard<std::mutex> hold(PangoLock);
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    Layout l;
    l.layout = pango_cairo_create_layout(cr ? cr : measure);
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
    pango_layout_set_wrap(l.layout, PANGO_WRAP_WORD);
    pango_layout_set_width(l.layout, static_cast<int>(frame.width * PANGO_SCALE));
    PangoAlignment align = rightToLeft ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    if (frame.centred) align = PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(l.layout, align);

    SetText result;
    double shiftX = 0, shiftY = 0;
    PangoFontDescription* font = pango_font_description_from_string(Families(face, language).c_str());
    pango_font_description_set_weight(font, face == TypeFace::Sans ? PANGO_WEIGHT_NORMAL : PANGO_WEIGHT_BOLD);
    for (double size = frame.size; size >= frame.minSize - 1e-9; size -= 0.5) {
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(l.layout, font);
        PangoRectangle ink;
        pango_layout_get_extents(l.layout, &ink, nullptr);
        const int lines = pango_layout_get_line_count(l.layout);
        const double inkLeft = static_cast<double>(ink.x) / PANGO_SCALE;
        const double inkRight = static_cast<double>(ink.x + ink.width) / PANGO_SCALE;
        // The ink decides, not the font's line height: Arabic and Devanagari faces
        // reserve far more room above and below than their letters take.
        const double top = static_cast<double>(ink.y) / PANGO_SCALE;
        const double bottom = static_cast<double>(ink.y + ink.height) / PANGO_SCALE;
        // A letter may reach a little left of its line's start (the J of a line that
        // begins with it): the text then moves right by that much, and has to fit with it.
        const double overhang = std::max(0.0, -inkLeft);
        if (lines <= frame.maxLines && inkRight + overhang <= frame.width && bottom - top <= frame.height) {
            result.fits = true;
            result.size = size;
            result.lines = lines;
            const double shift = (frame.height - (bottom - top)) / 2 - top;
            result.inkX = inkLeft + overhang;
            result.inkY = static_cast<double>(ink.y) / PANGO_SCALE + shift;
            result.inkWidth = static_cast<double>(ink.width) / PANGO_SCALE;
            result.inkHeight = static_cast<double>(ink.height) / PANGO_SCALE;
            shiftX = overhang;
            shiftY = shift;
            break;
        }
    }
    pango_font_description_free(font);
    const int unknown = pango_layout_get_unknown_glyphs_count(l.layout);
    if (unknown > 0) {
        result.fits = false;
        result.problem = std::to_string(unknown) + " letters have no glyph in the Noto fonts";
    } else if (!result.fits) {
        result.problem = "does not fit " + std::to_string(static_cast<int>(frame.width)) + " x " +
                         std::to_string(static_cast<int>(frame.height)) + " pixels, even at " +
                         std::to_string(frame.minSize).substr(0, 4) + " px in " +
                         std::to_string(frame.maxLines) + " lines";
    }
    if (result.fits && cr) {
        cairo_move_to(cr, x + shiftX, y + shiftY);
        pango_cairo_layout_path(cr, l.layout);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return result;
}

}  // namespace assetgen
