// The renderer page, the start dialog's picture and lettering, the program's icons and the installer's pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/lettering.h"
#include "assets/pictures_local.h"
#include "assets/typesetting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    // text wraps by itself. In Chinese and Japanese, lines break only at a zero-width
    // space (U+200B), a space or after punctuation: put one between words.
    N_("Hello!"),
    N_("This computer runs Kipolo without graphics acceleration, so the games may be slow."),
    N_("You can play anyway, or get a driver for your graphics card first."),
    // TRANSLATORS: the page's two buttons, each about 100 pixels wide inside: the text may
    // take two or three lines. In Chinese and Japanese, put a zero-width space (U+200B)
    // between two words where a line may break.
    N_("Play anyway"),
    N_("Get a driver"),
};

// A text of the page set in its frame, or the reason it could not be.
bool PageText(cairo_t* cr, const Wording& wording, const char* english, TypeFace face, const TextFrame& frame,
              double x, double y, TextNotes& notes) {
    const std::string text = wording.Translate(english);
    const SetText set = TypesetText(cr, face, wording.language, wording.rightToLeft, text, frame, x, y);
    notes.Add(wording, "page1.jpg", face, english, text, frame, set);
    return set.fits;
}

// The label keeps 4 pixels clear inside the panel's border and its inner light line
// (5 pixels in all), its outline (3 pixels outside the letters) included.
constexpr double ButtonOutline = 6;
constexpr double ButtonInset = 5 + 4 + ButtonOutline / 2;

bool PageButton(cairo_t* cr, const Wording& wording, double x, double y, double w, double h, uint32_t fill,
                const char* label, TextNotes& notes) {
    RoundedRect(cr, x + 3, y + 5, w, h, 22);
    SetColour(cr, 0x000000, 0.2);
    cairo_fill(cr);
    Panel(cr, x, y, w, h, 22, fill);
    const TextFrame frame = {w - 2 * ButtonInset, h - 2 * ButtonInset, 25, 15, 3, true};
    if (!PageText(cr, wording, label, TypeFace::Rounded, frame, x + ButtonInset, y + ButtonInset, notes)) return false;
    PaintLetteringPath(cr, colour::White, ButtonOutline);
    return true;
}

}  // namespace

std::string Wording::Translate(const char* english) const {
    return language == "en" ? english : TranslateTo(language.c_str(), english);
}

void TextNotes::Add(const Wording& wording, const std::string& picture, TypeFace face, const std::string& english,
                    const std::string& text, const TextFrame& frame, const SetText& set) {
    std::string note = wording.language + " " + picture + " \"" + text + "\": ";
    if (!set.fits) {
        problems.push_back(note + set.problem);
        return;
    }
    // Wrapped means more lines than the English text takes in the same frame.
    const SetText inEnglish = TypesetText(nullptr, face, "en", false, english, frame, 0, 0);
    if (set.size < frame.size || set.lines > inEnglish.lines) {
        char figures[64];
        std::snprintf(figures, sizeof figures, "%.1f px of %.1f, %d line%s", set.size, frame.size, set.lines,
                      set.lines > 1 ? "s" : "");
        adjusted.push_back(note + figures);
    }
}

Picture DrawRendererPage(const Wording& wording, TextNotes& notes) {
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
    // Mirrored for a language written right to left: the turtle and the text change
    // sides, and the buttons their order. The stars stay.
    const bool rtl = wording.rightToLeft;
    auto side = [rtl](double x, double w) { return rtl ? 640 - x - w : x; };
    PaintSticker(cr, emoji::Turtle, side(120, 0), 250, 130, 130, rtl ? 0.1 : -0.1);  // slow, but happy
    bool ok = PageText(cr, wording, PageTexts.greeting, TypeFace::Rounded, {600, 76, 52, 36, 1, true}, 20, 32,
                       notes);
    PaintLetteringPath(cr, colour::Orange, 10);
    // The two paragraphs in one frame, a blank line between them.
    const std::string paragraphs = std::string(PageTexts.slow) + "\n\n" + PageTexts.choice;
    const std::string translated = wording.Translate(PageTexts.slow) + "\n\n" + wording.Translate(PageTexts.choice);
    const TextFrame body = {405, 215, 19, 15, 9, false};
    const SetText set = TypesetText(cr, TypeFace::SansBold, wording.language, rtl, translated, body,
                                    side(215, 405), 120);
    notes.Add(wording, "page1.jpg", TypeFace::SansBold, paragraphs, translated, body, set);
    ok &= set.fits;
    SetColour(cr, colour::Ink);
    cairo_fill(cr);
    // The click areas are x 334..459 and x 504..638, y 362..479; each button sits inside
    // its own. Right to left, the first button is the right one.
    const char* left = rtl ? PageTexts.driver : PageTexts.play;
    const char* right = rtl ? PageTexts.play : PageTexts.driver;
    ok &= PageButton(cr, wording, 335, 372, 124, 100, rtl ? 0x5b8def : 0x6cc45a, left, notes);
    ok &= PageButton(cr, wording, 505, 372, 132, 100, rtl ? 0x6cc45a : 0x5b8def, right, notes);
    if (!ok) return nullptr;
    return p;
}

Picture DrawScriptSample(const std::string& language, bool rightToLeft, const std::string& text, TextNotes& notes) {
    Picture p = NewPicture(320, 72);
    cairo_t* cr = p->cr();
    cairo_rectangle(cr, 0, 0, 320, 72);
    SetColour(cr, colour::White);
    cairo_fill(cr);
    const TextFrame frame = {304, 64, 32, 32, 1, true};
    const SetText set = SetAtSize(cr, TypeFace::SansBold, language, rightToLeft, text, frame, 32, 8, 4);
    notes.Add({language, rightToLeft}, "sample", TypeFace::SansBold, text, text, frame, set);
    SetColour(cr, colour::Ink);
    cairo_fill(cr);
    if (!set.fits) return nullptr;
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

Picture DrawDialogText(const Wording& wording, const std::string& name, const char* english, const std::string& text,
                       const TextFrame& frame, TextNotes& notes) {
    const SetText set = TypesetText(nullptr, TypeFace::Sans, wording.language, wording.rightToLeft, text, frame, 0, 0);
    notes.Add(wording, name, TypeFace::Sans, english, text, frame, set);
    if (!set.fits) return nullptr;
    // The picture holds the ink and a pixel around it; the dialog centres it in its control.
    const int w = static_cast<int>(std::ceil(set.inkWidth)) + 2;
    const int h = static_cast<int>(std::ceil(set.inkHeight)) + 2;
    Picture p = NewPicture(w, h);
    cairo_t* cr = p->cr();
    TypesetText(cr, TypeFace::Sans, wording.language, wording.rightToLeft, text, frame, 1 - set.inkX, 1 - set.inkY);
    SetColour(cr, 0x303030);
    cairo_fill(cr);
    return p;
}

std::vector<Picture> DrawDialogRow(const Wording& wording, const std::vector<DialogLabel>& labels, TextNotes& notes) {
    std::vector<Picture> pictures(labels.size());
    std::vector<std::string> texts;
    // Each label alone first; the row then takes the smallest size any of them needs.
    double size = 1e9;
    for (const DialogLabel& label : labels) {
        texts.push_back(wording.Translate(label.english));
        const SetText alone = TypesetText(nullptr, TypeFace::Sans, wording.language, wording.rightToLeft,
                                          texts.back(), label.frame, 0, 0);
        notes.Add(wording, label.name, TypeFace::Sans, label.english, texts.back(), label.frame, alone);
        if (!alone.fits) return pictures;
        size = std::min(size, alone.size);
    }
    std::vector<SetText> sets;
    double ascent = 0, descent = 0, height = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        sets.push_back(SetAtSize(nullptr, TypeFace::Sans, wording.language, wording.rightToLeft, texts[i],
                                 labels[i].frame, size, 0, 0));
        if (!sets.back().fits) {
            notes.Add(wording, labels[i].name, TypeFace::Sans, labels[i].english, texts[i], labels[i].frame,
                      sets.back());
            return pictures;
        }
        ascent = std::max(ascent, sets.back().baseline - sets.back().inkY);
        descent = std::max(descent, sets.back().inkY + sets.back().inkHeight - sets.back().baseline);
        height = std::max(height, labels[i].frame.height);
    }
    if (ascent + descent > height) {
        notes.problems.push_back(wording.language + " the dialog's buttons: their letters together reach " +
                                 std::to_string(ascent + descent).substr(0, 4) + " px, above the " +
                                 std::to_string(height).substr(0, 4) + " px a button has");
        return pictures;
    }
    // The row's ink as a whole is centred: one baseline, a pixel around the tallest ink.
    const int h = static_cast<int>(std::ceil(height)) + 2;
    const double baseline = (h - (ascent + descent)) / 2 + ascent;
    for (size_t i = 0; i < labels.size(); ++i) {
        const SetText& set = sets[i];
        const int w = static_cast<int>(std::ceil(set.inkWidth)) + 2;
        Picture p = NewPicture(w, h);
        cairo_t* cr = p->cr();
        SetAtSize(cr, TypeFace::Sans, wording.language, wording.rightToLeft, texts[i], labels[i].frame, size,
                  1 - set.inkX, baseline - set.baseline);
        SetColour(cr, 0x303030);
        cairo_fill(cr);
        pictures[i] = std::move(p);
    }
    return pictures;
}

}  // namespace assetgen
