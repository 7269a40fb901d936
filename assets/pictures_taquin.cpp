// The sliding puzzle's farm scene, its celebrating twin, and the corner hill with its rocking dog.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <cmath>

namespace assetgen {
namespace {

// Fills from a wavy top edge down to row 300, so whatever was painted lower down is covered. The
// edge starts at y0 and ends 0.8 * lift higher: 150 and 40 give 150 on the left and 118 on the
// right.
void Hill(cairo_t* cr, double y0, double lift, uint32_t rgb) {
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, 80, y0 - lift, 160, y0 + lift * 0.3, 300, y0 - lift * 0.8);
    cairo_line_to(cr, 300, 300);
    cairo_line_to(cr, 0, 300);
    cairo_close_path(cr);
    FillAndStroke(cr, rgb, Darker(rgb, 0.3), 2.5);
}

// The gable's tip is at (x + 38, y) and the walls stand on y + 82, so (12, 100) puts the tip at
// (50, 100) and the foot at 182. The round line cap set here stays on the context after the
// return.
void Barn(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y + 30);
    cairo_line_to(cr, x + 38, y);
    cairo_line_to(cr, x + 76, y + 30);
    cairo_line_to(cr, x + 70, y + 30);
    cairo_line_to(cr, x + 70, y + 82);
    cairo_line_to(cr, x + 6, y + 82);
    cairo_line_to(cr, x + 6, y + 30);
    cairo_close_path(cr);
    FillAndStroke(cr, 0xe25b4f, colour::Ink, 3);
    cairo_move_to(cr, x - 4, y + 32);
    cairo_line_to(cr, x + 38, y - 2);
    cairo_line_to(cr, x + 80, y + 32);
    SetColour(cr, colour::White);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    RoundedRect(cr, x + 24, y + 48, 28, 34, 3);
    FillAndStroke(cr, 0xfff0d0, colour::Ink, 2.5);
    cairo_move_to(cr, x + 24, y + 48);
    cairo_line_to(cr, x + 52, y + 82);
    cairo_move_to(cr, x + 52, y + 48);
    cairo_line_to(cr, x + 24, y + 82);
    SetColour(cr, 0xe25b4f);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, x + 38, y + 28, 7, 0, 2 * M_PI);
    FillAndStroke(cr, 0xfff0d0, colour::Ink, 2);
}

// (x, y) is the centre of the largest crown circle, not the foot, which is at y + 70. The trunk
// goes first because the crown hides it down to y + 40.
void Tree(cairo_t* cr, double x, double y) {
    RoundedRect(cr, x - 7, y + 20, 14, 50, 4);
    FillAndStroke(cr, 0xa0673f, colour::Ink, 2.5);
    const double crown[][3] = {{0, 0, 26}, {-22, 12, 18}, {22, 12, 18}, {0, 20, 20}};
    cairo_new_path(cr);
    for (const auto& c : crown) {
        // Without a new sub-path, cairo would join each circle to the end of the last one with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + c[0], y + c[1], c[2], 0, 2 * M_PI);
    }
    FillAndStroke(cr, 0x5fbf5a, colour::Ink, 2.5);
    const double apples[][2] = {{-12, 4}, {10, -6}, {16, 18}, {-18, 22}, {2, 14}};
    for (const auto& a : apples) {
        cairo_arc(cr, x + a[0], y + a[1], 4.5, 0, 2 * M_PI);
        FillAndStroke(cr, 0xf0403d, colour::Ink, 1.5);
    }
}

void Fence(cairo_t* cr, double x0, double x1, double y) {
    cairo_rectangle(cr, x0, y + 10, x1 - x0, 7);
    cairo_rectangle(cr, x0, y + 28, x1 - x0, 7);
    FillAndStroke(cr, 0xf3dcb0, colour::Ink, 2);
    // Only a picket's left edge is tested against x1. From 100 to 200 they start at 106, 128, 150,
    // 172 and 194, and the last one ends at 206, past the rails.
    for (double x = x0 + 6; x < x1; x += 22) {
        cairo_move_to(cr, x, y + 46);
        cairo_line_to(cr, x, y + 5);
        cairo_line_to(cr, x + 6, y);
        cairo_line_to(cr, x + 12, y + 5);
        cairo_line_to(cr, x + 12, y + 46);
        cairo_close_path(cr);
        FillAndStroke(cr, 0xfbe8c4, colour::Ink, 2);
    }
}

// Neighbouring petal centres are about 5.9 apart and each petal has radius 4, so the petals
// overlap into one ring; the middle is painted last, over their inner ends.
void Flower(cairo_t* cr, double x, double y, uint32_t petals) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 5 * std::cos(a), y + 5 * std::sin(a), 4, 0, 2 * M_PI);
    }
    FillAndStroke(cr, petals, colour::Ink, 1.2);
    cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
    FillAndStroke(cr, colour::Yellow, colour::Ink, 1);
}

// Paints back to front on a 300 x 300 area, each item covering those before it, so the order of
// calls decides what stands in front. Line join and cap settings carry over from one item to the
// next.
void Scene(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_rectangle(cr, 0, 0, 300, 300);
    VerticalGradient(cr, 0, 160, 0x79c4f2, 0xcdeeff);
    cairo_fill(cr);
    // Top row: the sun, a cloud with a bird, a rainbow.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // With round caps the rays reach in to radius 27, just clear of the disc's outline, which
        // ends at 26.5.
        cairo_move_to(cr, 50 + 30 * std::cos(a), 50 + 30 * std::sin(a));
        cairo_line_to(cr, 50 + 44 * std::cos(a), 50 + 44 * std::sin(a));
    }
    SetColour(cr, 0xffc93c);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, 50, 50, 25, 0, 2 * M_PI);
    FillAndStroke(cr, 0xffe066, colour::Ink, 3);
    cairo_arc(cr, 42, 45, 3, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 58, 45, 3, 0, 2 * M_PI);
    SetColour(cr, colour::Ink);
    cairo_fill(cr);
    // Angles grow clockwise because y points down, so this arc is the lower part of the circle: a
    // smile.
    cairo_arc(cr, 50, 52, 10, 0.3, M_PI - 0.3);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double puffs[][3] = {{150, 52, 20}, {130, 60, 14}, {172, 60, 15}, {140, 44, 13}, {162, 44, 12}};
    cairo_new_path(cr);
    for (const auto& c : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[0], c[1], c[2], 0, 2 * M_PI);
    }
    FillAndStroke(cr, colour::White, 0x8aa6c8, 2);
    PaintSticker(cr, emoji::Bird, 150, 24, 30, 30, 0.2);
    const uint32_t bands[] = {colour::Red, colour::Orange, colour::Yellow, colour::Green, colour::Blue, colour::Purple};
    for (int i = 0; i < 6; ++i) {
        // The radius falls by 8 a band, the same as the line width, so the bands touch without
        // gaps or overlap. The centre lies on the right edge, which leaves a quarter circle.
        cairo_arc(cr, 300, 110, 80 - i * 8, M_PI, 1.5 * M_PI);
        SetColour(cr, bands[i]);
        cairo_set_line_width(cr, 8);
        // The rays' round cap is still set and would push each band 4 past its ends.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    // Middle row: the barn, the cow on the hill, the apple tree.
    Hill(cr, 150, 40, 0x8bd66f);
    Barn(cr, 12, 100);
    PaintSticker(cr, emoji::CowFace, 150, 140, 62, 62, -0.08);
    Tree(cr, 250, 118);
    // Bottom row: the pig in its mud, the hen with a chick behind the fence, the duck pond.
    Hill(cr, 215, 18, 0x6fc45c);
    cairo_save(cr);
    cairo_translate(cr, 50, 262);
    // Squashes the circle to radii 44 and 19.8. The path survives the restore, so the outline is
    // stroked unscaled and keeps an even width; the pond is made the same way.
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndStroke(cr, 0xa9774f, colour::Ink, 2.5);
    PaintSticker(cr, emoji::PigFace, 50, 242, 58, 58, 0.1);
    Fence(cr, 100, 200, 205);
    // Painted after the fence, so the hen and the chick stand in front of it.
    PaintSticker(cr, emoji::Chicken, 138, 252, 56, 56, -0.05);
    PaintSticker(cr, emoji::Chick, 178, 268, 32, 32, 0.15);
    cairo_save(cr);
    cairo_translate(cr, 252, 262);
    cairo_scale(cr, 1.0, 0.5);
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    cairo_restore(cr);
    FillAndStroke(cr, 0x6cc7f0, 0x3a8cc0, 2.5);
    PaintSticker(cr, emoji::Duck, 252, 248, 48, 48, 0.0);
    Flower(cr, 220, 222, colour::Pink);
    Flower(cr, 285, 228, colour::Purple);
    Flower(cr, 112, 288, colour::Red);
    Flower(cr, 88, 226, colour::White);
    // Thin white seams show where the pieces part.
    cairo_rectangle(cr, 1, 1, 298, 298);
    SetColour(cr, colour::Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

Picture DrawFarmScene() {
    Picture p = NewPicture(300, 300);
    Scene(p->cr());
    return p;
}

// Repeats the plain scene exactly, then lays a thin white veil over it so that the confetti and
// stars stand out.
Picture DrawFarmSceneWon() {
    Picture p = NewPicture(300, 300);
    cairo_t* cr = p->cr();
    Scene(cr);
    cairo_rectangle(cr, 0, 0, 300, 300);
    SetColour(cr, colour::White, 0.18);
    cairo_fill(cr);
    Scatter rng(909);
    const uint32_t confetti[] = {colour::Red, colour::Yellow, colour::Blue, colour::Green, colour::Pink, colour::Purple};
    for (int i = 0; i < 70; ++i) {
        // Confetti and stars draw from one generator, so an extra draw here moves everything after
        // it. Separate declarations keep the draws in order, which function arguments would not.
        // Half a turn is enough, as a rectangle looks the same after it.
        double x = rng.Uniform(5, 295), y = rng.Uniform(5, 295), a = rng.Uniform(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        cairo_restore(cr);
        FillAndStroke(cr, confetti[i % 6], colour::Ink, 1);
    }
    for (int i = 0; i < 12; ++i) {
        // Centres stay 20 from the edges and the radius stays below 18, so no star is cut off.
        double x = rng.Uniform(20, 280), y = rng.Uniform(20, 280), r = rng.Uniform(10, 18);
        Star(cr, x, y, r, r * 0.45, 5, rng.Uniform(0, 1));
        FillAndStroke(cr, colour::Yellow, colour::Ink, 2.2);
    }
    return p;
}

Picture DrawCorner() {
    Picture p = NewPicture(200, 170);
    cairo_t* cr = p->cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A grassy hill whose top carries the dog (drawn separately at (45, 45) of this picture).
    cairo_move_to(cr, 0, 110);
    // The curve ends at (198, 168), not in the canvas corner, which leaves room for the outline on
    // the right and below.
    cairo_curve_to(cr, 40, 95, 150, 95, 198, 168);
    cairo_line_to(cr, 0, 168);
    cairo_close_path(cr);
    GradientFillAndStroke(cr, 95, 170, 0x9fe07c, 0x5fb34e, colour::Ink, 3);
    const double flowers[][2] = {{20, 128}, {150, 140}, {172, 158}, {40, 152}, {120, 156}};
    const uint32_t petals[] = {colour::Pink, colour::Yellow, colour::Purple, colour::White, colour::Red};
    // Positions and petal colours are matched by index, so both arrays must keep the same length
    // as the loop.
    for (int i = 0; i < 5; ++i) Flower(cr, flowers[i][0], flowers[i][1], petals[i]);
    PaintSticker(cr, emoji::Tulip, 176, 118, 34, 40, 0.2);
    PaintSticker(cr, emoji::Flower, 14, 92, 26, 26, -0.2);
    return p;
}

// The glyph is fitted into 80 x 80 around (45, 62), which leaves 5 at each side and 8 below for
// the sticker's border, since that is added outside the fitted size.
Picture DrawCornerDog() {
    Picture p = NewPicture(90, 110);
    PaintSticker(p->cr(), emoji::Dog, 45, 62, 80, 80, 0.0);
    return p;
}

}  // namespace assetgen
