// The renderer page, the start dialog's picture and lettering, the program's icons and the installer's pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/lettering.h"
#include "assets/pictures_local.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

void PageButton(cairo_t* cr, double x, double y, double w, double h, uint32_t fill, const char* line1,
                const char* line2) {
    RoundedRect(cr, x + 3, y + 5, w, h, 22);
    SetColour(cr, 0x000000, 0.2);
    cairo_fill(cr);
    Panel(cr, x, y, w, h, 22, fill);
    Lettering(cr, Font::Rounded, 25, line1, x + w / 2, y + h * 0.36, colour::White, 6);
    Lettering(cr, Font::Rounded, 25, line2, x + w / 2, y + h * 0.68, colour::White, 6);
}

}  // namespace

Picture DrawRendererPage() {
    Picture p = NewPicture(640, 480);
    cairo_t* cr = p->cr();
    cairo_rectangle(cr, 0, 0, 640, 480);
    VerticalGradient(cr, 0, 480, 0xcdeeff, 0xfff3d6);
    cairo_fill(cr);
    Scatter rng(12);
    for (int i = 0; i < 18; ++i) {
        Star(cr, rng.Uniform(20, 620), rng.Uniform(20, 340), rng.Uniform(5, 10), 2.5, 5, rng.Uniform(0, 1));
        SetColour(cr, colour::White, 0.8);
        cairo_fill(cr);
    }
    PaintSticker(cr, emoji::Turtle, 120, 250, 130, 130, -0.1);  // slow, but happy
    Lettering(cr, Font::Rounded, 52, "Hello!", 320, 70, colour::Orange, 10);
    const char* lines[] = {
        "This computer draws Kipolo without",
        "graphics acceleration, so the games",
        "may run slowly.",
        "",
        "You can play anyway, or get a driver",
        "for your graphics card first.",
    };
    for (int i = 0; i < 6; ++i) {
        if (!*lines[i]) continue;
        TextPath(cr, Font::SansBold, 19, lines[i], 215, 145 + i * 30);
        SetColour(cr, colour::Ink);
        cairo_fill(cr);
    }
    // The click areas are x 334..459 and x 504..638, y 362..479; each button sits inside its own.
    PageButton(cr, 340, 372, 113, 96, 0x6cc45a, "Play", "anyway");
    PageButton(cr, 510, 372, 122, 96, 0x5b8def, "Get a", "driver");
    return p;
}

Picture DrawTitle(int scale) {
    // Drawn at the final size, not scaled afterwards: the stickers are painted from the
    // emoji bitmaps at their size on the screen.
    const double k = scale;
    Picture p = NewPicture(150 * scale, 109 * scale);
    cairo_t* cr = p->cr();
    cairo_rectangle(cr, 0, 0, 150 * k, 109 * k);
    VerticalGradient(cr, 0, 109 * k, 0x8fd3f7, 0xd8f2ff);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 92 * k, 150 * k, 17 * k);
    SetColour(cr, 0x8bd66f);
    cairo_fill(cr);
    Star(cr, 75 * k, 38 * k, 36 * k, 27 * k, 12, 0);
    FillAndStroke(cr, 0xffe27a, colour::Ink, 2 * k);
    StickerStyle style;
    style.border *= k;
    style.rim *= k;
    PaintSticker(cr, emoji::DogFace, 58 * k, 37 * k, 36 * k, 36 * k, -0.2, style);
    PaintSticker(cr, emoji::CatFace, 93 * k, 37 * k, 36 * k, 36 * k, 0.2, style);
    PaintSticker(cr, emoji::Chick, 18 * k, 92 * k, 24 * k, 24 * k, 0.1, style);
    PaintSticker(cr, emoji::Frog, 133 * k, 92 * k, 24 * k, 24 * k, -0.1, style);
    Lettering(cr, Font::Rounded, 34 * k, "Kipolo", 75 * k, 86 * k, colour::Orange, 7 * k);
    return p;
}

Picture DrawIcon(int size) {
    Picture p = NewPicture(size, size);
    cairo_t* cr = p->cr();
    double s = size;
    RoundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.22);
    VerticalGradient(cr, 0, s, 0xffe27a, 0xf7a24b);
    cairo_fill_preserve(cr);
    if (size >= 32) {
        SetColour(cr, colour::Ink);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    StickerStyle style;
    style.border = std::max(1.0, s * 0.025);
    style.rim = std::max(0.5, s * 0.012);
    style.shadow = size >= 48;
    PaintSticker(cr, emoji::DogFace, s / 2, s * 0.52, s * 0.72, s * 0.72, 0.0, style);
    return p;
}

// The icon drawn size pixels wide with its top-left corner on (x, y).
void PaintIcon(cairo_t* cr, int size, double x, double y) {
    Picture icon = DrawIcon(size);
    cairo_set_source_surface(cr, icon->surface(), x, y);
    cairo_paint(cr);
}

Picture DrawInstallerSidebar() {
    const int w = 164, h = 314;
    Picture p = NewPicture(w, h);
    cairo_t* cr = p->cr();
    // The title's sky and grass, the icon in the middle.
    cairo_rectangle(cr, 0, 0, w, h);
    VerticalGradient(cr, 0, h, 0x8fd3f7, 0xd8f2ff);
    cairo_fill(cr);
    Scatter rng(7);
    for (int i = 0; i < 10; ++i) {
        Star(cr, rng.Uniform(10, w - 10), rng.Uniform(10, 230), rng.Uniform(4, 8), 2, 5, rng.Uniform(0, 1));
        SetColour(cr, colour::White, 0.8);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h - 44, w, 44);
    SetColour(cr, 0x8bd66f);
    cairo_fill(cr);
    PaintIcon(cr, 112, (w - 112) / 2, 58);
    Lettering(cr, Font::Rounded, 36, "Kipolo", w / 2, 212, colour::Orange, 7);
    PaintSticker(cr, emoji::Chick, 34, h - 42, 34, 34, 0.1);
    PaintSticker(cr, emoji::CatFace, w / 2, h - 46, 38, 38, 0.0);
    PaintSticker(cr, emoji::Frog, w - 34, h - 42, 34, 34, -0.1);
    return p;
}

Picture DrawInstallerHeader() {
    const int w = 150, h = 57;
    Picture p = NewPicture(w, h);
    cairo_t* cr = p->cr();
    // White like the rest of the header, which the page's title and text share.
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, colour::White);
    cairo_fill(cr);
    Lettering(cr, Font::Rounded, 24, "Kipolo", 52, h / 2, colour::Orange, 5);
    PaintIcon(cr, 48, w - 48 - 5, (h - 48) / 2);
    return p;
}

Picture DrawFullBleedIcon(int size) {
    Picture p = NewPicture(size, size);
    cairo_t* cr = p->cr();
    double s = size;
    cairo_rectangle(cr, 0, 0, s, s);
    VerticalGradient(cr, 0, s, 0xffe27a, 0xf7a24b);
    cairo_fill(cr);
    // A launcher may cut the picture to a circle of 80 % of its width: the dog stays inside.
    StickerStyle style;
    style.border = s * 0.02;
    style.rim = s * 0.01;
    PaintSticker(cr, emoji::DogFace, s / 2, s * 0.51, s * 0.56, s * 0.56, 0.0, style);
    return p;
}

Picture DrawDialogText(const std::string& text) {
    // Dialog lettering at the size of an 8-point dialog font: an 11-pixel em.
    const double size = 11;
    TextBox box = MeasureText(Font::Sans, size, text);
    int w = static_cast<int>(std::ceil(box.width)) + 2;
    int h = static_cast<int>(std::ceil(box.height)) + 2;
    Picture p = NewPicture(w, h);
    cairo_t* cr = p->cr();
    TextPath(cr, Font::Sans, size, text, 1 - box.x, 1 - box.y);
    SetColour(cr, 0x303030);
    cairo_fill(cr);
    return p;
}

}  // namespace assetgen
