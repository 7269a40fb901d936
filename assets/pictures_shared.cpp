// Pictures and helpers that several screens share: stickers, panels, the cursor, the card back, the jigsaw pieces.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/emoji.h"
#include "assets/lettering.h"
#include "assets/pictures_local.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {

Picture NewPicture(int width, int height) { return std::make_unique<Canvas>(width, height); }

void PaintSticker(cairo_t* cr, uint32_t codepoint, double cx, double cy, double boxW, double boxH,
                  double angle, const StickerStyle& style) {
    // Scale the glyph first and dress it at the final size, so that the border keeps its width.
    cairo_surface_t* glyph = EmojiSurface(codepoint);
    double gw = cairo_image_surface_get_width(glyph), gh = cairo_image_surface_get_height(glyph);
    double scale = std::min(boxW / gw, boxH / gh);
    int sw = std::max(1, static_cast<int>(std::lround(gw * scale)));
    int sh = std::max(1, static_cast<int>(std::lround(gh * scale)));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    cairo_t* sc = cairo_create(small);
    cairo_scale(sc, sw / gw, sh / gh);
    cairo_set_source_surface(sc, glyph, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(sc), CAIRO_FILTER_BEST);
    cairo_paint(sc);
    cairo_destroy(sc);
    cairo_surface_destroy(glyph);

    int pad = static_cast<int>(std::ceil(style.border + style.rim)) + 5;
    cairo_surface_t* sticker = MakeSticker(small, style, pad);
    cairo_surface_destroy(small);
    // Whole-pixel placement keeps an unturned sticker crisp.
    double x = cx - sw / 2.0 - pad, y = cy - sh / 2.0 - pad;
    cairo_save(cr);
    if (angle == 0.0) {
        cairo_set_source_surface(cr, sticker, std::round(x), std::round(y));
    } else {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_set_source_surface(cr, sticker, -sw / 2.0 - pad, -sh / 2.0 - pad);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    }
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(sticker);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t fill) {
    RoundedRect(cr, x, y, w, h, radius);
    GradientFillAndStroke(cr, y, y + h, Lighter(fill, 0.25), fill, colour::Ink, 3.5);
    RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(2.0, radius - 4));
    SetColour(cr, colour::White, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Lettering(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy, uint32_t fill,
               double outline) {
    CentredTextPath(cr, font, size, text, cx, cy);
    PaintLetteringPath(cr, fill, outline);
}

void PaintLetteringPath(cairo_t* cr, uint32_t fill, double outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline > 0) {
        SetColour(cr, colour::Ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
}

namespace {

// One side of a jigsaw body from a to b, clockwise; tab > 0 bulges out by `depth`, tab < 0 cuts in.
void JigsawEdge(cairo_t* cr, double ax, double ay, double bx, double by, int tab, double depth) {
    if (tab == 0) {
        cairo_line_to(cr, bx, by);
        return;
    }
    double len = std::hypot(bx - ax, by - ay);
    double ux = (bx - ax) / len, uy = (by - ay) / len;
    double nx = uy * tab, ny = -ux * tab;  // outward for a clockwise walk, inward for a socket
    auto at = [&](double u, double v) { return std::make_pair(ax + ux * u + nx * v, ay + uy * u + ny * v); };
    const double r = 10.0;          // head radius: every knob and socket has the same head
    const double neck = 6.0;        // half width of the neck
    const double c = len / 2;       // the tab sits in the middle of the side
    const double hv = depth - r;    // head centre, away from the side
    auto p = at(c - neck, 0);
    cairo_line_to(cr, p.first, p.second);
    auto c1 = at(c - neck, hv * 0.55);
    auto c2 = at(c - r - 1.5, hv - r * 0.2);
    auto e = at(c - r, hv);
    cairo_curve_to(cr, c1.first, c1.second, c2.first, c2.second, e.first, e.second);
    for (int i = 1; i <= 24; ++i) {
        double t = M_PI - M_PI * i / 24;
        auto q = at(c + r * std::cos(t), hv + r * std::sin(t));
        cairo_line_to(cr, q.first, q.second);
    }
    auto d1 = at(c + r + 1.5, hv - r * 0.2);
    auto d2 = at(c + neck, hv * 0.55);
    auto f = at(c + neck, 0);
    cairo_curve_to(cr, d1.first, d1.second, d2.first, d2.second, f.first, f.second);
    cairo_line_to(cr, bx, by);
}

struct PieceShape {
    double width, height;                       // the box on the sheet
    double left, top, right, bottom;            // the body inside the box
    int topTab, rightTab, bottomTab, leftTab;   // +1 knob, -1 socket
    double topDepth, rightDepth, bottomDepth, leftDepth;
};

// Wide pieces (0, 2) carry knobs left and right and sockets above and below; tall pieces (1, 3)
// the other way round. The depths make neighbours meet exactly with the track's advances
// 118, 81, 117, 76: 0's right knob is 19 deep and 1's left socket 19, 2's left knob 18 and 1's
// right socket 18, 2's right knob 19 and 3's left socket 19, 0's left knob 22 and 3's right socket 22.
const PieceShape Shapes[4] = {
    {137, 98, 22, 0, 118, 98, -1, +1, -1, +1, 19, 19, 19, 22},
    {99, 136, 0, 19, 99, 117, +1, -1, +1, -1, 19, 18, 19, 19},
    {136, 98, 18, 0, 117, 98, -1, +1, -1, +1, 19, 19, 19, 18},
    {98, 137, 0, 19, 98, 117, +1, -1, +1, -1, 19, 22, 20, 19},
};

}  // namespace

void PuzzlePiecePath(cairo_t* cr, int shape, double x, double y) {
    const PieceShape& s = Shapes[shape];
    // Shrink a little about the box centre so that the outline stays inside the box.
    const double margin = 1.3;
    cairo_save(cr);
    cairo_translate(cr, x + s.width / 2, y + s.height / 2);
    cairo_scale(cr, (s.width - 2 * margin) / s.width, (s.height - 2 * margin) / s.height);
    cairo_translate(cr, -s.width / 2, -s.height / 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, s.left, s.top);
    JigsawEdge(cr, s.left, s.top, s.right, s.top, s.topTab, s.topDepth);
    JigsawEdge(cr, s.right, s.top, s.right, s.bottom, s.rightTab, s.rightDepth);
    JigsawEdge(cr, s.right, s.bottom, s.left, s.bottom, s.bottomTab, s.bottomDepth);
    JigsawEdge(cr, s.left, s.bottom, s.left, s.top, s.leftTab, s.leftDepth);
    cairo_close_path(cr);
    cairo_restore(cr);
}

Picture DrawPuzzlePieces() {
    Picture p = NewPicture(256, 256);
    cairo_t* cr = p->cr();
    const double corners[4][2] = {{119, 0}, {157, 120}, {0, 158}, {0, 0}};
    const uint32_t fills[4] = {0xffc4dc, 0xbff0d4, 0xbfe0ff, 0xfff0b0};
    for (int shape = 0; shape < 4; ++shape) {
        PuzzlePiecePath(cr, shape, corners[shape][0], corners[shape][1]);
        const PieceShape& s = Shapes[shape];
        double y0 = corners[shape][1];
        GradientFillAndStroke(cr, y0, y0 + s.height, Lighter(fills[shape], 0.45), fills[shape],
                              Darker(fills[shape], 0.45), 2.5);
    }
    return p;
}

Picture DrawCursor() {
    Picture p = NewPicture(48, 48);
    cairo_t* cr = p->cr();
    // The hot spot is pixel (15, 15): the tip's round outline covers it fully.
    const double shape[][2] = {{16, 16}, {16, 42}, {22.5, 36}, {27.5, 45.5}, {32.5, 43}, {27.8, 33.8}, {36.5, 33.8}};
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        for (const auto& pt : shape) cairo_line_to(cr, pt[0] + dx, pt[1] + dy);
        cairo_close_path(cr);
    };
    path(1.5, 2);
    SetColour(cr, 0x000000, 0.28);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    path(0, 0);
    FillAndStroke(cr, colour::White, colour::Ink, 3);
    return p;
}

// The games' home button, drawn over a game where a finger played last: a house on a
// round white button, its outline dark enough for any game's background.
Picture DrawHomeButton() {
    Picture p = NewPicture(40, 40);
    cairo_t* cr = p->cr();
    cairo_new_path(cr);
    cairo_arc(cr, 20, 20, 18, 0, 2 * M_PI);
    FillAndStroke(cr, colour::White, colour::Ink, 2.5);
    cairo_new_path(cr);
    const double roof[][2] = {{9, 20}, {20, 10}, {31, 20}};
    for (const auto& pt : roof) cairo_line_to(cr, pt[0], pt[1]);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillAndStroke(cr, colour::Red, colour::Ink, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, 12.5, 19.5, 15, 11);
    FillAndStroke(cr, colour::Yellow, colour::Ink, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, 18, 23.5, 4.5, 7);
    FillAndStroke(cr, colour::Blue, colour::Ink, 1.5);
    return p;
}

Picture DrawCardBack() {
    Picture p = NewPicture(80, 80);
    cairo_t* cr = p->cr();
    RoundedRect(cr, 3, 3, 74, 74, 12);
    GradientFillAndStroke(cr, 3, 77, 0x8f7bf2, 0x5c6fe0, colour::Ink, 3.5);
    RoundedRect(cr, 8, 8, 64, 64, 8);
    SetColour(cr, colour::White, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Scatter rng(77);
    for (int i = 0; i < 9; ++i) {
        double x = rng.Uniform(14, 66), y = rng.Uniform(14, 66);
        Star(cr, x, y, 4.5, 2, 5, rng.Uniform(0, 1));
        SetColour(cr, colour::White, 0.35);
        cairo_fill(cr);
    }
    Lettering(cr, Font::Rounded, 58, "?", 40, 41, colour::Yellow, 58 * 0.12);
    return p;
}

}  // namespace assetgen
