// The renderer page, the start dialog's picture and lettering, and the program's icon.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/lettering.h"
#include "assets/pictures_local.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/language/catalogue.h"

namespace assetgen {
namespace {

struct RendererPageTexts {
    const char* greeting;
    const char* slow;
    const char* choice;
    const char* play;
    const char* driver;
};

// The page shown when the computer has no graphics acceleration.
const RendererPageTexts PageTexts = {
    // TRANSLATORS: the page shown when the computer has no graphics acceleration; its
    // text wraps by itself.
    N_("Hello!"),
    N_("This computer draws Kipolo without graphics acceleration, so the games may run slowly."),
    N_("You can play anyway, or get a driver for your graphics card first."),
    // TRANSLATORS: the page's two buttons, each about 110 pixels wide: the text may take
    // two lines.
    N_("Play anyway"),
    N_("Get a driver"),
};

std::vector<std::string> WrapWords(const std::string& text, double width) {
    std::vector<std::string> lines(1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
        if (!lines.back().empty() && MeasureText(Font::SansBold, 19, longer).advance > width)
            lines.push_back(word);
        else
            lines.back() = longer;
        start = end + 1;
    }
    return lines;
}

void PageButton(cairo_t* cr, double x, double y, double w, double h, uint32_t fill, const char* label) {
    const std::string text = label;
    const size_t space = text.find(' ');
    const std::string line1 = text.substr(0, space);
    const std::string line2 = space == std::string::npos ? "" : text.substr(space + 1);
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
    Lettering(cr, Font::Rounded, 52, PageTexts.greeting, 320, 70, colour::Orange, 10);
    double y = 145;
    for (const char* paragraph : {PageTexts.slow, PageTexts.choice}) {
        for (const std::string& line : WrapWords(paragraph, 405)) {
            TextPath(cr, Font::SansBold, 19, line, 215, y);
            SetColour(cr, colour::Ink);
            cairo_fill(cr);
            y += 30;
        }
        y += 30;
    }
    // The click areas are x 334..459 and x 504..638, y 362..479; each button sits inside its own.
    PageButton(cr, 340, 372, 113, 96, 0x6cc45a, PageTexts.play);
    PageButton(cr, 510, 372, 122, 96, 0x5b8def, PageTexts.driver);
    return p;
}

Picture DrawTitle() {
    Picture p = NewPicture(150, 109);
    cairo_t* cr = p->cr();
    cairo_rectangle(cr, 0, 0, 150, 109);
    VerticalGradient(cr, 0, 109, 0x8fd3f7, 0xd8f2ff);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 92, 150, 17);
    SetColour(cr, 0x8bd66f);
    cairo_fill(cr);
    Star(cr, 75, 38, 36, 27, 12, 0);
    FillAndStroke(cr, 0xffe27a, colour::Ink, 2);
    PaintSticker(cr, emoji::DogFace, 58, 37, 36, 36, -0.2);
    PaintSticker(cr, emoji::CatFace, 93, 37, 36, 36, 0.2);
    PaintSticker(cr, emoji::Chick, 18, 92, 24, 24, 0.1);
    PaintSticker(cr, emoji::Frog, 133, 92, 24, 24, -0.1);
    Lettering(cr, Font::Rounded, 34, "Kipolo", 75, 86, colour::Orange, 7);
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
