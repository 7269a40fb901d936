// Cairo drawing helpers shared by every picture of the generator: canvases, colours, shapes, stickers.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

// An ARGB32 (premultiplied) cairo image surface with its own context. The canvas owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return image; }

private:
    cairo_surface_t* image;
    cairo_t* context;
};

// 0xRRGGBB colours.
void SetColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t Mix(uint32_t a, uint32_t b, double t);
uint32_t Lighter(uint32_t rgb, double t);
uint32_t Darker(uint32_t rgb, double t);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
void Heart(cairo_t* cr, double cx, double cy, double size);
// Fill the current path with colour and stroke it with outline; the path is consumed.
void FillAndStroke(cairo_t* cr, uint32_t fill, uint32_t outline, double lineWidth);
// The same with a vertical gradient from top colour over y0..y1 as the fill; sets round joins only.
void GradientFillAndStroke(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, uint32_t outline,
                           double lineWidth);
// A vertical gradient from top colour to bottom colour over y0..y1 as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom);

// The sticker dressing: the figure with a white border of `border` pixels, a dark rim of
// `rim` pixels around that and a soft shadow. The result is a new surface `pad` pixels
// larger on every side; the caller destroys it.
struct StickerStyle {
    double border = 5.0;
    double rim = 2.0;
    bool shadow = true;
    uint32_t rimColour = 0x3b3551;
};
cairo_surface_t* MakeSticker(cairo_surface_t* figure, const StickerStyle& style, int pad);

// Paint surface scaled by `scale` with its centre on (cx, cy), turned by `angle` radians.
void PaintCentred(cairo_t* cr, cairo_surface_t* source, double cx, double cy, double scale,
                  double angle = 0.0, double alpha = 1.0);

// Blurs an alpha plane in place: three box passes of `radius`, close to a Gaussian.
void BoxBlurAlpha(std::vector<float>& alpha, int width, int height, int radius);

// Deterministic pseudo-random numbers for scattering decorations.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed ? seed : 1u) {}
    uint32_t Next();
    double Uniform(double lo, double hi);
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state;
};

}  // namespace assetgen
