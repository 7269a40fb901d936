// Cairo drawing helpers: canvases, colours, shapes and the sticker dressing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Draws with cairo on premultiplied 32-bit canvases. Shape helpers such as RoundedRect and Heart
// leave a path on the context without painting it, and the fill-and-stroke helpers then consume
// that path, so the shape call comes first. MakeSticker works on the pixels instead: it lifts the
// figure's alpha into float planes, grows and blurs them, writes the blend and lets cairo paint
// the figure on top. Scatter's sequence depends on its seed alone.
Canvas::Canvas(int width, int height)
    : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(image)) {}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(image);
}

void SetColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          alpha);
}

// Blends each 8-bit channel on its own and rounds: Mix(0x000000, 0xffffff, 0.5) gives 127.5 per
// channel, so 128, and 0x808080. Keep t within 0..1, since a channel above 255 would spill into
// its neighbour's bits.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double ca = (a >> shift) & 255;
        double cb = (b >> shift) & 255;
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t Lighter(uint32_t rgb, double t) { return Mix(rgb, 0xffffff, t); }
uint32_t Darker(uint32_t rgb, double t) { return Mix(rgb, 0x000000, t); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make opposite arcs overlap: for w 10, h 4 and r 5
    // it becomes 2.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate half a step apart, 36 degrees for 5 points. Since y grows
        // downwards, subtracting a quarter turn puts the first tip straight up when turn is 0.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void FillAndStroke(cairo_t* cr, uint32_t fill, uint32_t outline, double lineWidth) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0,
                                     (top & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 255) / 255.0, ((bottom >> 8) & 255) / 255.0,
                                     (bottom & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void GradientFillAndStroke(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, uint32_t outline,
                           double lineWidth) {
    VerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {

// The plane has to measure at least the surface plus pad on each side, or the writes leave their
// row; the margin stays 0 for Dilate to grow into.
std::vector<float> AlphaOf(cairo_surface_t* s, int pad, int outW, int outH) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<float> a(static_cast<size_t>(outW) * outH, 0.0f);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) a[(y + pad) * outW + x + pad] = (row[x] >> 24) / 255.0f;
    }
    return a;
}

// Grows the alpha by `radius` pixels with an antialiased round edge.
std::vector<float> Dilate(const std::vector<float>& a, int w, int h, double radius) {
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disk;
    int reach = static_cast<int>(std::ceil(radius + 0.5));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // Coverage falls from 1 to 0 across one pixel around the radius: for radius 2, offset
            // (2, 0) gives 0.5, (2, 1) about 0.26, and (3, 0) is dropped at -0.5.
            double cover = radius + 0.5 - std::sqrt(double(dx * dx + dy * dy));
            if (cover > 0) disk.push_back({dx, dy, static_cast<float>(std::min(1.0, cover))});
        }
    std::vector<float> out(a.size(), 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Offset& o : disk) {
                int sx = x + o.dx, sy = y + o.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                // The maximum, not a sum, keeps overlapping disks from piling up beyond the
                // strongest source alpha.
                best = std::max(best, a[sy * w + sx] * o.weight);
                if (best >= 1.0f) break;
            }
            out[y * w + x] = best;
        }
    return out;
}

}  // namespace

// Each pass averages along rows into tmp and then along columns back into alpha, so no average
// reads a value already replaced in the same step. Coordinates beyond the border repeat the edge
// pixel, which keeps the divisor at 2 * radius + 1. At radius 2 the three passes spread a pixel by
// up to 6.
void BoxBlurAlpha(std::vector<float>& alpha, int width, int height, int radius) {
    std::vector<float> tmp(alpha.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int sx = std::clamp(x + k, 0, width - 1);
                    sum += alpha[y * width + sx];
                }
                tmp[y * width + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int sy = std::clamp(y + k, 0, height - 1);
                    sum += tmp[sy * width + x];
                }
                alpha[y * width + x] = sum / (2 * radius + 1);
            }
    }
}

// The padding must hold border, rim and, with a shadow, its offset and blur spread; whatever
// reaches further is cut at the new surface's edge.
cairo_surface_t* MakeSticker(cairo_surface_t* figure, const StickerStyle& style, int pad) {
    int w = cairo_image_surface_get_width(figure) + 2 * pad;
    int h = cairo_image_surface_get_height(figure) + 2 * pad;
    std::vector<float> a = AlphaOf(figure, pad, w, h);
    std::vector<float> white = Dilate(a, w, h, style.border);
    // The rim grows from the white plane, not the figure, so it also lies under the border and
    // shows where it sticks out.
    std::vector<float> rim = Dilate(white, w, h, style.rim);
    std::vector<float> shadow(rim.size(), 0.0f);
    if (style.shadow) {
        const int dx = 2, dy = 3;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x - dx >= 0 && y - dy >= 0) shadow[y * w + x] = rim[(y - dy) * w + x - dx] * 0.38f;
        BoxBlurAlpha(shadow, w, h, 2);
    }

    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    int stride = cairo_image_surface_get_stride(out);
    float rr = ((style.rimColour >> 16) & 255) / 255.0f, rg = ((style.rimColour >> 8) & 255) / 255.0f,
          rb = (style.rimColour & 255) / 255.0f;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            // Premultiplied "over" of shadow, rim and white border, bottom to top.
            float pa = shadow[i], pr = 0.10f * pa, pg = 0.08f * pa, pb = 0.16f * pa;
            float ra = rim[i];
            pr = rr * ra + pr * (1 - ra);
            pg = rg * ra + pg * (1 - ra);
            pb = rb * ra + pb * (1 - ra);
            pa = ra + pa * (1 - ra);
            float wa = white[i];
            // Over a full rim with red 59, a half-covered border pixel gets 0.5 + 0.231 * 0.5,
            // about 0.616 or 157, so the edge blends without a gap.
            pr = wa + pr * (1 - wa);
            pg = wa + pg * (1 - wa);
            pb = wa + pb * (1 - wa);
            pa = wa + pa * (1 - wa);
            auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            row[x] = (byte(pa) << 24) | (byte(pr) << 16) | (byte(pg) << 8) | byte(pb);
        }
    }
    // Cairo has to be told of pixels written directly before it draws on the surface again.
    cairo_surface_mark_dirty(out);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, figure, pad, pad);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

void PaintCentred(cairo_t* cr, cairo_surface_t* source, double cx, double cy, double scale, double angle,
                  double alpha) {
    double w = cairo_image_surface_get_width(source);
    double h = cairo_image_surface_get_height(source);
    cairo_save(cr);
    // Transforms reach the picture in reverse order of the calls: centred on the origin, scaled,
    // turned, then moved to (cx, cy). Translating later would scale and turn the offset too.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, -w / 2, -h / 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Xorshift: a nonzero state stays nonzero, while 0 would repeat forever, which is why the
// constructor turns seed 0 into 1.
uint32_t Scatter::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Dividing by 2^32 keeps the fraction below 1: a draw of 2147483648 gives 0.5, so Uniform(10, 20)
// returns 15.
double Scatter::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace assetgen
