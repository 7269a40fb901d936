// The listen-and-repeat game's pictures: the farm animals and their silhouettes, the pointer arrow, the logo.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <cmath>

namespace assetgen {
namespace {

// Dog, pig, frog, cow, sheep: the order of the sheet's columns.
const uint32_t FarmAnimals[5] = {emoji::DogFace, emoji::PigFace, emoji::Frog, emoji::CowFace, emoji::Ewe};

void ArrowDownPath(cairo_t* cr, double dx, double dy) {
    const double pts[][2] = {{36, 3}, {74, 3}, {74, 30}, {104, 30}, {55, 67}, {6, 30}, {36, 30}};
    cairo_new_path(cr);
    for (const auto& pt : pts) cairo_line_to(cr, pt[0] + dx, pt[1] + dy);
    cairo_close_path(cr);
}

}  // namespace

Picture DrawFarmAnimals() {
    Picture p = NewPicture(640, 130);
    cairo_t* cr = p->cr();
    // No shadow here: the silhouettes copy this alpha, and a placed animal must cover its
    // silhouette exactly. Rows 128 and 129 stay empty.
    StickerStyle style;
    style.shadow = false;
    style.border = 5;
    style.rim = 2.5;
    for (int c = 0; c < 5; ++c) PaintSticker(cr, FarmAnimals[c], 128 * c + 64, 64, 104, 104, 0.0, style);
    return p;
}

Picture DrawFarmSilhouettes() { return SilhouettesOf(*DrawFarmAnimals()); }

Picture SilhouettesOf(const Canvas& animals) {
    Picture p = NewPicture(640, 130);
    cairo_surface_flush(animals.surface());
    cairo_surface_flush(p->surface());
    const unsigned char* src = cairo_image_surface_get_data(animals.surface());
    unsigned char* dst = cairo_image_surface_get_data(p->surface());
    const int stride = cairo_image_surface_get_stride(p->surface());
    const uint32_t shade[3] = {0x2e, 0x2a, 0x4f};
    for (int y = 0; y < 130; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * stride);
        uint32_t* out = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < 640; ++x) {
            uint32_t a = in[x] >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pre(shade[0]) << 16) | (pre(shade[1]) << 8) | pre(shade[2]);
        }
    }
    cairo_surface_mark_dirty(p->surface());
    return p;
}

Picture DrawDownArrow() {
    Picture p = NewPicture(110, 70);
    cairo_t* cr = p->cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArrowDownPath(cr, 1.5, 1);
    SetColour(cr, 0x000000, 0.22);
    cairo_fill(cr);
    ArrowDownPath(cr, 0, 0);
    GradientFillAndStroke(cr, 3, 67, 0xff9fb8, 0xf0605d, colour::Ink, 3.5);
    cairo_move_to(cr, 44, 10);
    cairo_line_to(cr, 44, 28);
    SetColour(cr, colour::White, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return p;
}

Picture DrawMusicLogo() {
    Picture p = NewPicture(200, 150);
    cairo_t* cr = p->cr();
    Panel(cr, 5, 5, 190, 140, 26, 0xc7b4f7);
    // Sound waves between the note and the ear.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 60, 78, 26 + i * 12, -0.55, 0.55);
        SetColour(cr, colour::White, 0.85);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    PaintSticker(cr, emoji::Notes, 55, 76, 68, 68, -0.12);
    PaintSticker(cr, emoji::Ear, 148, 78, 70, 84, 0.08);
    return p;
}

}  // namespace assetgen
