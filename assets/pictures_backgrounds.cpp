// The five tiled backgrounds: 512 x 512, seamless in both directions (every shape is drawn wrapped).
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <cmath>

namespace assetgen {
namespace {

// The grids below divide this size evenly (8 x 64, 5 x 102.4); another size needs new spacings to
// stay seamless.
constexpr int Tile = 512;

// Calls draw(x, y) at (x, y) and at every copy shifted by the tile size that can reach the tile.
template <typename Draw>
void Wrapped(double x, double y, double reach, Draw draw) {
    // One tile to each side is enough while (x, y) lies in or near the tile and reach is smaller
    // than the tile.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            double px = x + dx * Tile, py = y + dy * Tile;
            // Keeps a copy whose reach touches the tile. With x = 500 and reach 20 the copies at
            // 500 and -12 are drawn, and the one at 1012 is skipped. A reach smaller than the
            // shape can drop a copy and cut the shape off at the seam.
            if (px + reach < 0 || py + reach < 0 || px - reach > Tile || py - reach > Tile) continue;
            draw(px, py);
        }
}

// Paint covers the whole picture, so this comes before any shape.
void Flat(cairo_t* cr, uint32_t rgb) {
    SetColour(cr, rgb);
    cairo_paint(cr);
}

// A soft round glow, for nebulae and light patches.
void Glow(cairo_t* cr, double x, double y, double radius, uint32_t rgb, double alpha) {
    Wrapped(x, y, radius, [&](double px, double py) {
        // The gradient's centre is fixed when it is created, so each copy needs its own.
        cairo_pattern_t* g = cairo_pattern_create_radial(px, py, 0, px, py, radius);
        double r = ((rgb >> 16) & 255) / 255.0, gr = ((rgb >> 8) & 255) / 255.0, b = (rgb & 255) / 255.0;
        // Both stops have the same colour and differ in opacity only, so the rim fades out without
        // a tint or a visible edge.
        cairo_pattern_add_color_stop_rgba(g, 0, r, gr, b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 1, r, gr, b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, px, py, radius, 0, 2 * M_PI);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this gives up only the one from
        // the create call.
        cairo_pattern_destroy(g);
    });
}

// The base colour with soft patches of light; answers the scatter that placed them, so that the
// caller goes on drawing from the same sequence.
Scatter Backdrop(cairo_t* cr, uint32_t base, uint32_t seed, int patches, double radius, uint32_t light,
                 double alpha) {
    Flat(cr, base);
    // The seed fixes the sequence, and each patch takes two numbers from it. Another patch count
    // therefore also moves everything the caller places afterwards.
    Scatter rng(seed);
    for (int i = 0; i < patches; ++i) Glow(cr, rng.Uniform(0, Tile), rng.Uniform(0, Tile), radius, light, alpha);
    return rng;
}

void Dot(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha) {
    Wrapped(x, y, r, [&](double px, double py) {
        cairo_arc(cr, px, py, r, 0, 2 * M_PI);
        SetColour(cr, rgb, alpha);
        cairo_fill(cr);
    });
}

void Cloud(cairo_t* cr, double x, double y, double s) {
    // Each puff is an x offset, a y offset and a radius in units of s. The farthest edge is 0.95 +
    // 0.75 = 1.7, within the reach of 2.2.
    const double puffs[][3] = {{0, 0, 1.0}, {-0.9, 0.25, 0.7}, {0.95, 0.2, 0.75}, {-0.35, -0.45, 0.72}, {0.45, -0.4, 0.65}};
    Wrapped(x, y, 2.2 * s, [&](double px, double py) {
        cairo_new_path(cr);
        for (const auto& puff : puffs) {
            // Without a new sub-path cairo would join each circle to the one before with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px + puff[0] * s, py + puff[1] * s, puff[2] * s, 0, 2 * M_PI);
        }
        SetColour(cr, 0xffffff, 0.55);
        // One fill for all puffs keeps the cloud evenly translucent; filled one by one, two
        // overlapping puffs would reach an opacity of about 0.8 instead of 0.55.
        cairo_fill(cr);
    });
}

void Note(cairo_t* cr, double x, double y, double s, double turn, uint32_t rgb, double alpha) {
    // The farthest point is the top of the stem, about 2.33 s from the head's centre, so a reach
    // of 3 s holds at any turn.
    Wrapped(x, y, 3 * s, [&](double px, double py) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, turn);
        // The stretch applies to the head only. Its points are transformed as they are added, so
        // the head stays an ellipse after the restore, while stem and flag are drawn unstretched.
        cairo_save(cr);
        cairo_scale(cr, 1.3, 1.0);
        cairo_arc(cr, 0, 0, s * 0.55, 0, 2 * M_PI);
        cairo_restore(cr);
        // Up is negative y. The stem starts at 0.55 s, inside the head's half width of 0.715 s, so
        // the two merge in the common fill.
        cairo_rectangle(cr, s * 0.55, -s * 2.2, s * 0.22, s * 2.2);
        cairo_move_to(cr, s * 0.77, -s * 2.2);
        cairo_curve_to(cr, s * 1.4, -s * 1.7, s * 1.6, -s * 1.2, s * 1.2, -s * 0.7);
        cairo_curve_to(cr, s * 1.3, -s * 1.3, s * 1.0, -s * 1.5, s * 0.77, -s * 1.6);
        cairo_close_path(cr);
        SetColour(cr, rgb, alpha);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

}  // namespace

Picture DrawStarSky() {
    Picture p = NewPicture(Tile, Tile);
    cairo_t* cr = p->cr();
    Scatter rng = Backdrop(cr, 0x1d1f4f, 1001, 4, 170, 0x3a6fb8, 0.35);
    for (int i = 0; i < 3; ++i) Glow(cr, rng.Uniform(0, Tile), rng.Uniform(0, Tile), 120, 0x6a4fb3, 0.35);
    for (int i = 0; i < 160; ++i) {
        double x = rng.Uniform(0, Tile), y = rng.Uniform(0, Tile), r = rng.Uniform(0.6, 1.8);
        Dot(cr, x, y, r, 0xfff7e0, rng.Uniform(0.45, 0.95));
    }
    const uint32_t starColours[] = {0xffe27a, 0xfff3c4, 0xffc7e6, 0xc9e6ff};
    for (int i = 0; i < 22; ++i) {
        double x = rng.Uniform(0, Tile), y = rng.Uniform(0, Tile), r = rng.Uniform(6, 13);
        double turn = rng.Uniform(0, 1.2);
        uint32_t c = starColours[rng.Below(4)];
        // The glow goes first so that the star lies on top of it.
        Glow(cr, x, y, r * 2.6, c, 0.25);
        // The random values are drawn before this call, so that all copies of a star are alike and
        // match across the seam. The extra 2 leaves room for the outline.
        Wrapped(x, y, r + 2, [&](double px, double py) {
            Star(cr, px, py, r, r * 0.48, 5, turn);
            FillAndStroke(cr, c, Lighter(c, 0.6), 1.2);
        });
    }
    return p;
}

Picture DrawSliceBackground() {
    Picture p = NewPicture(Tile, Tile);
    cairo_t* cr = p->cr();
    Scatter rng = Backdrop(cr, 0x9fd8f5, 2002, 5, 160, 0xd8f0ff, 0.5);
    for (int i = 0; i < 9; ++i) Cloud(cr, rng.Uniform(0, Tile), rng.Uniform(0, Tile), rng.Uniform(18, 32));
    for (int i = 0; i < 30; ++i) {
        double x = rng.Uniform(0, Tile), y = rng.Uniform(0, Tile);
        Dot(cr, x, y, rng.Uniform(2, 4), 0xffffff, 0.5);
    }
    return p;
}

Picture DrawMusicBackground() {
    Picture p = NewPicture(Tile, Tile);
    cairo_t* cr = p->cr();
    Scatter rng = Backdrop(cr, 0xb9a6ee, 3003, 6, 150, 0xf2c6f0, 0.45);
    const uint32_t tones[] = {0xffffff, 0xfbe3ff, 0xdcd2ff};
    // A loose grid with jitter spreads the notes evenly without a visible pattern.
    for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 5; ++gx) {
            // In a row neighbours stay at least 22.4 apart, 102.4 less the jitter's span of 80. A
            // shifted row can reach 539.6, past the edge, and Wrapped brings that note back in at
            // 27.6.
            double x = gx * 102.4 + rng.Uniform(10, 90) + (gy % 2) * 40;
            double y = gy * 102.4 + rng.Uniform(25, 85);
            Note(cr, x, y, rng.Uniform(9, 14), rng.Uniform(-0.35, 0.35), tones[rng.Below(3)], 0.55);
        }
    return p;
}

Picture DrawMemoryBackground() {
    Picture p = NewPicture(Tile, Tile);
    cairo_t* cr = p->cr();
    // The returned scatter is dropped, because the grid below uses no random numbers.
    Backdrop(cr, 0xa8dba0, 4004, 6, 140, 0xe4f7c8, 0.5);
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            // Odd rows move by half a cell; with an even number of rows this alternation carries
            // on across the seam. Centres run from 16 to 496, so with a reach of 14 each shape is
            // drawn just once.
            double x = gx * 64 + (gy % 2) * 32 + 16, y = gy * 64 + 16;
            bool heart = (gx + gy) % 3 == 0;
            Wrapped(x, y, 14, [&](double px, double py) {
                if (heart) Heart(cr, px, py, 16);
                else cairo_arc(cr, px, py, 6, 0, 2 * M_PI);
                SetColour(cr, heart ? 0xfff3f7 : 0xeaf9df, heart ? 0.55 : 0.6);
                cairo_fill(cr);
            });
        }
    return p;
}

Picture DrawConveyorBackground() {
    Picture p = NewPicture(Tile, Tile);
    cairo_t* cr = p->cr();
    Flat(cr, 0xf7cf9f);
    // Soft rounded squares in rows, the rows sliding by as the background scrolls.
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            double x = gx * 64 + (gy % 2) * 32, y = gy * 64;
            // Here (x, y) is the cell's corner, not the shape's centre. A reach of 40 is enough
            // because positions are multiples of 32: a copy at -32 shows its square from -22 to
            // 22, and one at -64 would show nothing.
            Wrapped(x, y, 40, [&](double px, double py) {
                RoundedRect(cr, px + 10, py + 10, 44, 44, 12);
                // Eight cells each way is even, so the two tones also alternate across the seam.
                SetColour(cr, (gx + gy) % 2 ? 0xfbe0bd : 0xf9d6ad, 1.0);
                cairo_fill(cr);
            });
        }
    Scatter rng(5005);
    for (int i = 0; i < 16; ++i) {
        double x = rng.Uniform(0, Tile), y = rng.Uniform(0, Tile), r = rng.Uniform(5, 9);
        Wrapped(x, y, r + 1, [&](double px, double py) {
            Star(cr, px, py, r, r * 0.5, 5, 0.2);
            SetColour(cr, 0xffffff, 0.6);
            cairo_fill(cr);
        });
    }
    return p;
}

}  // namespace assetgen
