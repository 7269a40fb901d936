// The slice game's pictures: five animals on their own colours, the panel sheet and the side arrow.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int AnimalSize = 150;

// The animal fills the height of its backdrop, so every slice, down to an eighth, shows part of
// it; a wide animal may run past the sides, where the backdrop's edge cuts it.
Picture SliceAnimal(uint32_t codepoint, uint32_t backdrop, double shift, double widthAllowance) {
    Picture p = NewPicture(AnimalSize, AnimalSize);
    cairo_t* cr = p->cr();
    RoundedRect(cr, 0, 0, AnimalSize, AnimalSize, 22);
    cairo_clip_preserve(cr);
    VerticalGradient(cr, 0, AnimalSize, Lighter(backdrop, 0.35), backdrop);
    cairo_fill(cr);
    Scatter rng(codepoint);
    for (int i = 0; i < 7; ++i) {
        cairo_arc(cr, rng.Uniform(10, 140), rng.Uniform(10, 140), rng.Uniform(6, 14), 0, 2 * M_PI);
        SetColour(cr, colour::White, 0.15);
        cairo_fill(cr);
    }
    StickerStyle style;
    style.border = 4;
    PaintSticker(cr, codepoint, 75 + shift, 75, widthAllowance, 136, 0.0, style);
    cairo_reset_clip(cr);
    RoundedRect(cr, 1.5, 1.5, AnimalSize - 3, AnimalSize - 3, 21);
    SetColour(cr, Darker(backdrop, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return p;
}

void ArrowGlyph(cairo_t* cr, double cx, double cy, double size, double angle) {
    // A fat arrow pointing right before turning.
    const double pts[][2] = {{-0.5, -0.18}, {0.05, -0.18}, {0.05, -0.45}, {0.55, 0}, {0.05, 0.45}, {0.05, 0.18}, {-0.5, 0.18}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    for (const auto& pt : pts) cairo_line_to(cr, pt[0] * size, pt[1] * size);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void RoundButton(cairo_t* cr, double x, double y, double angle, uint32_t fill) {
    double cx = x + 22.5, cy = y + 25;
    cairo_arc(cr, cx + 1.5, cy + 2, 19.5, 0, 2 * M_PI);
    SetColour(cr, 0x000000, 0.22);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 19.5, 0, 2 * M_PI);
    GradientFillAndStroke(cr, cy - 20, cy + 20, Lighter(fill, 0.35), fill, colour::Ink, 3);
    ArrowGlyph(cr, cx, cy, 26, angle);
    FillAndStroke(cr, colour::White, colour::Ink, 2.2);
}

}  // namespace

// Backdrops of clearly different hues, so that mixed strips tell their animals apart.
Picture DrawBee() { return SliceAnimal(emoji::Bee, 0x4f7fe6, 0, 150); }
Picture DrawHen() { return SliceAnimal(emoji::Chicken, 0x5cc24e, 0, 150); }
Picture DrawBird() { return SliceAnimal(emoji::Bird, colour::Yellow, 0, 150); }
// The hippo is much wider than tall: it runs past the backdrop's edge behind it, not its face.
Picture DrawHippo() { return SliceAnimal(emoji::Hippo, colour::Pink, 10, 176); }
Picture DrawDuck() { return SliceAnimal(emoji::Duck, colour::Orange, 0, 170); }

Picture DrawSlicePanel() {
    Picture p = NewPicture(640, 480);
    cairo_t* cr = p->cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // The game's panel, (0, 0)-(200, 250); the slice game shows its top 240 rows, so it ends above.
    Panel(cr, 6, 6, 188, 228, 24, 0x8fd3f7);
    cairo_save(cr);
    RoundedRect(cr, 8, 8, 184, 224, 22);
    cairo_clip(cr);
    const uint32_t bands[] = {colour::Red, colour::Orange, colour::Yellow, colour::Green, colour::Blue, colour::Purple};
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, 100, 150, 92 - i * 10, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, 10);
        SetColour(cr, bands[i], 0.85);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 168, 200, 80);
    SetColour(cr, 0x7ccf6b);
    cairo_fill(cr);
    cairo_restore(cr);
    PaintSticker(cr, emoji::Chick, 62, 168, 64, 64, -0.15);
    PaintSticker(cr, emoji::RabbitFace, 138, 164, 70, 70, 0.12);
    for (int i = 0; i < 3; ++i) {
        Star(cr, 40 + i * 60, 34 + (i % 2) * 10, 11, 5, 5, 0.1 * i);
        FillAndStroke(cr, colour::Yellow, colour::Ink, 2);
    }

    // The frame around the target animal, (270, 20)-(540, 280).
    RoundedRect(cr, 273, 23, 264, 254, 28);
    GradientFillAndStroke(cr, 23, 277, 0xffc46b, 0xe8944a, colour::Ink, 3.5);
    RoundedRect(cr, 287, 37, 236, 226, 18);
    cairo_pattern_t* light = cairo_pattern_create_radial(370, 115, 10, 370, 130, 170);
    cairo_pattern_add_color_stop_rgb(light, 0, 1.0, 0.99, 0.93);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.99, 0.91, 0.76);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    SetColour(cr, colour::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Scatter rng(66);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10;
        Star(cr, 405 + 124 * std::cos(a), 150 + 118 * std::sin(a), 6, 2.8, 5, a);
        SetColour(cr, colour::White, 0.9);
        cairo_fill(cr);
    }

    // The four buttons, 45 x 50 each: up, down, left, right.
    RoundButton(cr, 213, 248, -M_PI / 2, colour::Purple);
    RoundButton(cr, 213, 413, M_PI / 2, colour::Purple);
    RoundButton(cr, 275, 413, M_PI, colour::Orange);
    RoundButton(cr, 320, 413, 0, colour::Orange);
    return p;
}

Picture DrawSideArrow() {
    Picture p = NewPicture(64, 48);
    cairo_t* cr = p->cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ArrowGlyph(cr, 33.5, 25.5, 50, 0);
    SetColour(cr, 0x000000, 0.25);
    cairo_fill(cr);
    ArrowGlyph(cr, 32, 24, 50, 0);
    GradientFillAndStroke(cr, 0, 48, 0xffe27a, 0xf7a24b, colour::Ink, 3);
    return p;
}

}  // namespace assetgen
