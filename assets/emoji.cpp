// Emoji glyphs from the bitmap colour font: one strike, premultiplied BGRA, cached per code point.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace assetgen {
namespace {

struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB32, cairo's own layout
};

FT_Library Library = nullptr;
FT_Face Face = nullptr;
std::mutex GlyphLock;  // guards Face and Cache
std::map<uint32_t, Glyph> Cache;

Glyph Rasterise(uint32_t codepoint) {
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(Face, codepoint);
    if (index == 0 || FT_Load_Glyph(Face, index, FT_LOAD_COLOR) != 0) return g;
    const FT_Bitmap& bm = Face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return g;
    // Trim to the visible pixels so that every animal can be sized by its own extent.
    int x0 = bm.width, y0 = bm.rows, x1 = -1, y1 = -1;
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            if (bm.buffer[y * bm.pitch + x * 4 + 3] != 0) {
                x0 = std::min<int>(x0, x);
                y0 = std::min<int>(y0, y);
                x1 = std::max<int>(x1, x);
                y1 = std::max<int>(y1, y);
            }
    if (x1 < 0) return g;
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.pixels.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        std::memcpy(&g.pixels[static_cast<size_t>(y) * g.width], bm.buffer + (y + y0) * bm.pitch + x0 * 4,
                    static_cast<size_t>(g.width) * 4);
    return g;
}

}  // namespace

bool OpenEmojiFont(const char* path) {
    if (FT_Init_FreeType(&Library) != 0) return false;
    if (FT_New_Face(Library, path, 0, &Face) != 0) return false;
    // The font holds one bitmap strike (136 x 128); glyphs are scaled by cairo afterwards.
    return FT_Select_Size(Face, 0) == 0;
}

void CloseEmojiFont() {
    Cache.clear();
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
    Face = nullptr;
    Library = nullptr;
}

cairo_surface_t* EmojiSurface(uint32_t codepoint) {
    const Glyph* g;
    {
        std::lock_guard<std::mutex> hold(GlyphLock);
        auto it = Cache.find(codepoint);
        if (it == Cache.end()) {
            it = Cache.emplace(codepoint, Rasterise(codepoint)).first;
            if (it->second.width == 0) std::fprintf(stderr, "kipolo_assetgen: the emoji font has no U+%X\n", codepoint);
        }
        g = &it->second;
    }
    int w = std::max(g->width, 1), h = std::max(g->height, 1);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < g->height; ++y)
        std::memcpy(data + y * stride, &g->pixels[static_cast<size_t>(y) * g->width],
                    static_cast<size_t>(g->width) * 4);
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace assetgen
