// Fonts opened with FreeType and laid out by cairo; one lock serialises all text work.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace assetgen {
namespace {

// Opens a fixed list of fonts, wraps each for cairo, and measures text or adds its outline to a
// caller's path. OpenFonts has to succeed before the text calls, and CloseFonts comes after the
// last one, because they share the global faces. A Font value is the index into this list, so the
// order here must match the enum.
const char* const FontFiles[] = {
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr int FontCount = 2;

FT_Library Library = nullptr;
FT_Face Faces[FontCount] = {};
cairo_font_face_t* CairoFaces[FontCount] = {};
// Cairo shares one FreeType face between all contexts; the generator's threads take turns.
std::mutex TextLock;

// Callers hold TextLock. Hinting is off so that outlines and metrics scale evenly with size.
void SelectFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, CairoFaces[static_cast<int>(font)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

bool OpenFonts() {
    if (FT_Init_FreeType(&Library) != 0) return false;
    for (int i = 0; i < FontCount; ++i) {
        if (FT_New_Face(Library, FontFiles[i], 0, &Faces[i]) != 0) return false;
        CairoFaces[i] = cairo_ft_font_face_create_for_ft_face(Faces[i], 0);
    }
    return true;
}

void CloseFonts() {
    // The null checks let this also clean up after OpenFonts stopped halfway. Cairo's wrappers go
    // before the FreeType faces they use.
    for (int i = 0; i < FontCount; ++i) {
        if (CairoFaces[i]) cairo_font_face_destroy(CairoFaces[i]);
        CairoFaces[i] = nullptr;
    }
    // Cairo may keep the faces in its font cache until it is reset; drop that before FreeType.
    cairo_debug_reset_static_data();
    for (int i = 0; i < FontCount; ++i) {
        if (Faces[i]) FT_Done_Face(Faces[i]);
        Faces[i] = nullptr;
    }
    if (Library) FT_Done_FreeType(Library);
    Library = nullptr;
}

TextBox MeasureText(Font font, double size, const std::string& text) {
    std::lock_guard<std::mutex> hold(TextLock);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    SelectFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

void TextPath(cairo_t* cr, Font font, double size, const std::string& text, double x, double y) {
    std::lock_guard<std::mutex> hold(TextLock);
    // The path is not part of the saved state, so the restore brings back the caller's font and
    // options while the new outline stays.
    cairo_save(cr);
    SelectFont(cr, font, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

void CentredTextPath(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy) {
    // The ink box is centred, not the advance: with cx 100, box.x 2 and width 40 the origin is 78
    // and the ink spans 80 to 120. Both calls lock TextLock themselves, so it must not be held
    // here.
    TextBox box = MeasureText(font, size, text);
    TextPath(cr, font, size, text, cx - box.x - box.width / 2, cy - box.y - box.height / 2);
}

}  // namespace assetgen
