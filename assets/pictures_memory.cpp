// The memory game's pictures: eight card faces and the logo.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <cmath>

namespace assetgen {
namespace {

// Draws the memory cards as a sheet of eight, one at a time, or as part of the game's logo.
// FaceCard paints a card from its table entry at a given corner, and both the sheet and the single
// picture go through it, so they match. The logo needs the single picture because it turns and
// enlarges a whole card.
struct CardFace {
    uint32_t animal;
    uint32_t border;
};

// Face v sits at (80 * (v mod 3), 80 * (v div 3)).
const CardFace Faces[8] = {
    {emoji::CatFace, colour::Pink},    {emoji::RabbitFace, colour::Mint}, {emoji::Bear, colour::Orange},
    {emoji::Panda, colour::Green},     {emoji::Lion, colour::Yellow},     {emoji::MonkeyFace, colour::Purple},
    {emoji::Elephant, colour::Sky},    {emoji::Penguin, colour::Blue},
};

void FaceCard(cairo_t* cr, double x, double y, const CardFace& face) {
    RoundedRect(cr, x + 3, y + 3, 74, 74, 12);
    FillAndStroke(cr, face.border, colour::Ink, 3);
    RoundedRect(cr, x + 9, y + 9, 62, 62, 8);
    SetColour(cr, colour::White);
    cairo_fill(cr);
    StickerStyle style;
    style.border = 2.5;
    style.rim = 1.5;
    style.shadow = false;
    // The 52-pixel figure leaves 5 pixels on each side of the 62-pixel white field, room for the
    // 2.5 border and the 1.5 rim.
    PaintSticker(cr, face.animal, x + 40, y + 40, 52, 52, 0.0, style);
}

}  // namespace

Picture DrawCardFaces() {
    Picture p = NewPicture(240, 240);
    for (int v = 0; v < 8; ++v) FaceCard(p->cr(), 80 * (v % 3), 80 * (v / 3), Faces[v]);
    return p;
}

// v indexes the table directly, so it must be 0 to 7.
Picture DrawCardFace(int v) {
    Picture p = NewPicture(80, 80);
    FaceCard(p->cr(), 0, 0, Faces[v]);
    return p;
}

Picture DrawMemoryLogo() {
    Picture p = NewPicture(200, 160);
    cairo_t* cr = p->cr();
    Panel(cr, 5, 5, 190, 150, 26, 0xffd0a0);
    Picture back = DrawCardBack();
    Picture front = DrawCardFace(0);
    PaintCentred(cr, back->surface(), 70, 82, 1.15, -0.2);
    // Painted second, so the face lies over the back where they overlap.
    PaintCentred(cr, front->surface(), 132, 80, 1.15, 0.18);
    const double sparkles[][3] = {{28, 28, 9}, {176, 30, 8}, {178, 132, 10}, {100, 20, 6}};
    for (const auto& s : sparkles) {
        Star(cr, s[0], s[1], s[2], s[2] * 0.45, 4, 0);
        FillAndStroke(cr, colour::Yellow, colour::Ink, 1.8);
    }
    return p;
}

}  // namespace assetgen
