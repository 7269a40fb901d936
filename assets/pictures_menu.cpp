// The main menu's sheet: the title, the bottom strip and eight buttons, each where the screen shows it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/lettering.h"
#include "assets/pictures_local.h"

#include <cmath>
#include <functional>

namespace assetgen {
namespace {

// Paints the whole menu on one 640 x 480 sheet: title and grass first, then the buttons from a
// table that pairs each rectangle with a fill and a drawing function. DrawMenuSheet shrinks the
// rectangle by Margin, paints the panel, clips to it and lets the function draw inside, then adds
// the outline on top. MenuButtonRect reads the same table, so the rectangles handed out always
// match what was painted. Many contents have fixed pixel sizes, so a smaller rectangle can cut
// them off.
struct Button {
    int x1, y1, x2, y2;
    uint32_t fill;
    void (*content)(cairo_t* cr, double x, double y, double w, double h);
};

// Inside its own rectangle every button keeps a transparent margin of 3 pixels beyond its
// outline, so that a neighbour's rectangle cut from the same sheet (the memory and silhouette
// buttons share 3 rows) never catches a piece of it.
constexpr double Margin = 5;

void SliceContent(cairo_t* cr, double x, double y, double w, double h) {
    Picture hen = NewPicture(110, 100);
    PaintSticker(hen->cr(), emoji::Chicken, 55, 50, 84, 84);
    const double shifts[] = {-16, 12, -6};
    double cx = x + w / 2 - 55, cy = y + h / 2 - 50;
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, x, cy + i * 100 / 3.0 + 1, w, 100 / 3.0 - 2);
        cairo_clip(cr);
        cairo_set_source_surface(cr, hen->surface(), cx + shifts[i], cy);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void MusicContent(cairo_t* cr, double x, double y, double w, double h) {
    PaintSticker(cr, emoji::Notes, x + w * 0.32, y + h * 0.36, 58, 58, -0.15);
    PaintSticker(cr, emoji::Ear, x + w * 0.66, y + h * 0.62, 62, 72, 0.1);
}

void MemoryContent(cairo_t* cr, double x, double y, double w, double h) {
    Picture back = DrawCardBack();
    Picture face = DrawCardFace(0);
    double cy = y + h / 2;
    // Painted from left to right so that each card overlaps the one before it, with the middle one
    // 10 pixels higher.
    PaintCentred(cr, face->surface(), x + w * 0.22, cy + 6, 0.8, -0.18);
    PaintCentred(cr, back->surface(), x + w * 0.5, cy - 4, 0.8, 0.0);
    PaintCentred(cr, face->surface(), x + w * 0.78, cy + 6, 0.8, 0.18);
}

void ConveyorContent(cairo_t* cr, double x, double y, double w, double h) {
    double belt = y + h * 0.72;
    RoundedRect(cr, x + 8, belt - 8, w - 16, 26, 13);
    FillAndStroke(cr, 0x6b6f86, colour::Ink, 3);
    for (int i = 0; i < 6; ++i) {
        // The six rollers run from 24 pixels inside the left edge to 24 inside the right: with w =
        // 190 they are 28.4 apart.
        cairo_arc(cr, x + 24 + i * (w - 48) / 5, belt + 5, 6, 0, 2 * M_PI);
        FillAndStroke(cr, 0xc9ccd9, colour::Ink, 2);
    }
    // The same animals on the same tile colours as the first three entries of Blocks, so the
    // button shows blocks that appear in the game. A tile's bottom edge is 2 pixels above the
    // belt's top edge, close enough for the two outlines to touch.
    const uint32_t animals[] = {0x1F438, 0x1F437, 0x1F981};
    const uint32_t tiles[] = {colour::Yellow, colour::Sky, colour::Purple};
    for (int i = 0; i < 3; ++i) {
        double bx = x + 18 + i * 56, by = belt - 60;
        RoundedRect(cr, bx, by, 50, 50, 10);
        GradientFillAndStroke(cr, by, by + 50, Lighter(tiles[i], 0.4), tiles[i], colour::Ink, 2.5);
        StickerStyle style;
        style.border = 2.5;
        style.rim = 1.5;
        style.shadow = false;
        PaintSticker(cr, animals[i], bx + 25, by + 25, 36, 36, 0.0, style);
    }
}

void QuitContent(cairo_t* cr, double x, double y, double w, double h) {
    PaintSticker(cr, emoji::Door, x + w * 0.36, y + h / 2, 34, 40);
    const double pts[][2] = {{0, -5}, {10, -5}, {10, -12}, {22, 0}, {10, 12}, {10, 5}, {0, 5}};
    cairo_new_path(cr);
    // After cairo_new_path the first line_to acts as a move_to, so the arrow needs no separate
    // starting point.
    for (const auto& p : pts) cairo_line_to(cr, x + w * 0.62 + p[0], y + h / 2 + p[1]);
    cairo_close_path(cr);
    FillAndStroke(cr, colour::White, colour::Ink, 2.5);
}

void TaquinContent(cairo_t* cr, double x, double y, double w, double h) {
    Picture scene = DrawFarmScene();
    const double cell = 38, gap = 3;
    double ox = x + (w - 3 * cell - 2 * gap) / 2, oy = y + (h - 3 * cell - 2 * gap) / 2;
    for (int s = 0; s < 8; ++s) {
        double cx = ox + (s % 3) * (cell + gap), cy = oy + (s / 3) * (cell + gap);
        cairo_save(cr);
        RoundedRect(cr, cx, cy, cell, cell, 5);
        // The path is kept because it is stroked after the restore: cairo_restore brings back the
        // clip and the scale but leaves the current path alone. Stroking there keeps the outline
        // at its full 2.5 pixels, neither clipped nor shrunk.
        cairo_clip_preserve(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, cell / 100.0, cell / 100.0);
        // Moves piece s of the scene, a 100-pixel square, onto the cell. Piece 5 is column 2, row
        // 1, so the scene shifts by (-200, -100).
        cairo_set_source_surface(cr, scene->surface(), -(s % 3) * 100.0, -(s / 3) * 100.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        SetColour(cr, colour::Ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The ninth cell gets no piece, just a faint dark square for the puzzle's hole.
    RoundedRect(cr, ox + 2 * (cell + gap), oy + 2 * (cell + gap), cell, cell, 5);
    SetColour(cr, colour::Ink, 0.25);
    cairo_fill(cr);
}

void TicTacToeContent(cairo_t* cr, double x, double y, double w, double h) {
    const double cell = 38;
    double ox = x + (w - 3 * cell) / 2, oy = y + (h - 3 * cell) / 2;
    for (int i = 1; i < 3; ++i) {
        // The lines stop 2 pixels short because the round caps of a 4-pixel line add 2 at each
        // end.
        cairo_move_to(cr, ox + i * cell, oy + 2);
        cairo_line_to(cr, ox + i * cell, oy + 3 * cell - 2);
        cairo_move_to(cr, ox + 2, oy + i * cell);
        cairo_line_to(cr, ox + 3 * cell - 2, oy + i * cell);
    }
    SetColour(cr, colour::White);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // 1 is a dog, 2 a pig and 0 an empty square; the dogs hold a full diagonal.
    const int marks[9] = {1, 0, 2, 0, 1, 0, 2, 0, 1};
    StickerStyle style;
    style.border = 2;
    style.rim = 1.5;
    style.shadow = false;
    for (int i = 0; i < 9; ++i) {
        if (!marks[i]) continue;
        PaintSticker(cr, marks[i] == 1 ? emoji::DogFace : emoji::PigFace, ox + (i % 3 + 0.5) * cell,
                     oy + (i / 3 + 0.5) * cell, 28, 28, 0.0, style);
    }
}

void SilhouetteContent(cairo_t* cr, double x, double y, double w, double h) {
    Picture animals = DrawFarmAnimals();
    // Made from the sheet just drawn, so that the shadow has exactly the animal's shape.
    Picture shadows = SilhouettesOf(*animals);
    const int cow = 3;
    auto paint = [&](cairo_surface_t* sheet, double cx, double cy, double angle) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 0.55, 0.55);
        // The sheet holds five animals side by side, so the clip keeps the neighbours out. Column
        // 3 starts at x = 384 and is centred on 448, the point that the source offset puts on the
        // origin; the turn is therefore about the cow's own centre.
        cairo_rectangle(cr, -64, -64, 128, 128);
        cairo_clip(cr);
        cairo_set_source_surface(cr, sheet, -64 - 128 * cow, -64);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    paint(shadows->surface(), x + w * 0.32, y + h * 0.42, 0.0);
    paint(animals->surface(), x + w * 0.66, y + h * 0.6, 0.15);
}

// The position in this table is the button number that MenuButtonRect takes.
const Button Buttons[8] = {
    {300, 19, 450, 140, 0x8fd3f7, SliceContent},
    {455, 6, 602, 153, 0xc7b4f7, MusicContent},
    {205, 142, 420, 300, 0x9fdf8f, MemoryContent},
    {430, 155, 630, 275, 0xffc98a, ConveyorContent},
    {551, 420, 635, 475, 0xf0807d, QuitContent},
    {290, 300, 450, 440, 0xffe27a, TaquinContent},
    // The bottom 12 rows stay empty: the quit button's rectangle reaches up into them.
    {455, 280, 602, 418, 0x7fb6f0, TicTacToeContent},
    {111, 297, 272, 432, 0xf7b0d0, SilhouetteContent},
};

void Title(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Star(cr, 100, 84, 80, 58, 12, 0);
    FillAndStroke(cr, 0xffe27a, colour::Ink, 3);
    PaintSticker(cr, emoji::DogFace, 70, 80, 62, 62, -0.2);
    PaintSticker(cr, emoji::CatFace, 130, 80, 62, 62, 0.2);
    const char* letters[] = {"K", "i", "p", "o", "l", "o"};
    const uint32_t colours[] = {colour::Red, colour::Orange, colour::Green, colour::Blue, colour::Purple, colour::Pink};
    const double size = 64;
    double widths[6], total = 0;
    for (int i = 0; i < 6; ++i) {
        widths[i] = MeasureText(Font::Rounded, size, letters[i]).advance;
        total += widths[i];
    }
    double x = 100 - total / 2;
    for (int pass = 0; pass < 3; ++pass) {
        double pen = x;
        for (int i = 0; i < 6; ++i) {
            double cx = pen + widths[i] / 2, cy = 196 + ((i % 2) ? 4 : -4);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, (i % 2 ? 0.08 : -0.08));
            CentredTextPath(cr, Font::Rounded, size, letters[i], 0, 0);
            cairo_restore(cr);
            if (pass == 0) {
                SetColour(cr, colour::Ink);
                cairo_set_line_width(cr, 13);
                cairo_stroke(cr);
            } else if (pass == 1) {
                SetColour(cr, colour::White);
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            } else {
                SetColour(cr, colours[i]);
                cairo_fill(cr);
            }
            pen += widths[i];
        }
    }
}

void BottomStrip(cairo_t* cr) {
    // (0, 457)-(300, 480): grass along the screen's lower edge with a few flowers.
    cairo_move_to(cr, 0, 480);
    for (int i = 0; i <= 30; ++i) cairo_line_to(cr, i * 10, (i % 2) ? 463 : 470);
    cairo_line_to(cr, 300, 480);
    cairo_close_path(cr);
    GradientFillAndStroke(cr, 460, 480, 0x9fe07c, 0x5fb34e, colour::Ink, 2);
    const uint32_t petals[] = {colour::Pink, colour::Yellow, colour::Purple, colour::White, colour::Red};
    for (int i = 0; i < 9; ++i) {
        double x = 16 + i * 33, y = 468;
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            // Without a new sub-path, cairo_arc would draw a line from the previous petal to this
            // one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 4 * std::cos(a), y + 4 * std::sin(a), 3, 0, 2 * M_PI);
        }
        FillAndStroke(cr, petals[i % 5], colour::Ink, 1);
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        SetColour(cr, colour::Yellow);
        cairo_fill(cr);
    }
}

}  // namespace

// Returns the full rectangle with its transparent margin, not the panel's edge. b must be 0 to 7.
SheetRect MenuButtonRect(int b) { return {Buttons[b].x1, Buttons[b].y1, Buttons[b].x2, Buttons[b].y2}; }

Picture DrawMenuSheet() {
    Picture p = NewPicture(640, 480);
    cairo_t* cr = p->cr();
    Title(cr);
    BottomStrip(cr);
    for (const Button& b : Buttons) {
        double x = b.x1 + Margin, y = b.y1 + Margin, w = b.x2 - b.x1 - 2 * Margin, h = b.y2 - b.y1 - 2 * Margin;
        // The restore below lifts the clip and also undoes settings a content leaves behind, such
        // as the round line caps of TicTacToeContent.
        cairo_save(cr);
        Panel(cr, x, y, w, h, 18, b.fill);
        RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 16);
        cairo_clip(cr);
        b.content(cr, x, y, w, h);
        cairo_restore(cr);
        // Has to follow the restore: the clip begins 2 pixels inside the panel's edge and this
        // stroke reaches only 1.75 inwards, so under the clip it would not show.
        RoundedRect(cr, x, y, w, h, 18);
        SetColour(cr, colour::Ink);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    return p;
}

}  // namespace assetgen
