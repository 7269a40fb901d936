// The conveyor's pictures: 35 animal blocks and the glow behind a selected one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pictures_local.h"

#include <cmath>

namespace assetgen {
namespace {

struct Block {
    uint32_t animal;
    uint32_t tile;
};

// The first levels use only the first blocks (one to five kinds, then eight and ten), so
// these come first and differ most in shape and colour, each on a tile colour of its own.
const Block Blocks[35] = {
    {0x1F438, 0xffd65c},  // frog
    {0x1F437, 0x7cc8f2},  // pig
    {0x1F981, 0xa98bf0},  // lion
    {0x1F43C, 0xf0605d},  // panda
    {0x1F424, 0x7ccf6b},  // chick
    {0x1F433, 0xf7a24b},  // whale
    {0x1F41E, 0x8fe3c6},  // ladybird
    {0x1F418, 0xf59ac7},  // elephant
    {0x1F419, 0x5b8def},  // octopus
    {0x1F98A, 0xc9e37a},  // fox
    {0x1F431, 0xb4a0f5},  // cat
    {0x1F430, 0xf7c26b},  // rabbit
    {0x1F43B, 0x9fd8f5},  // bear
    {0x1F435, 0xa6e3a0},  // monkey
    {0x1F427, 0xffb0a0},  // penguin
    {0x1F42E, 0xf9e27a},  // cow
    {0x1F436, 0xc6b0f0},  // dog
    {0x1F42D, 0xf6a6c9},  // mouse
    {0x1F42F, 0x8fd0f0},  // tiger
    {0x1F428, 0xffcf8a},  // koala
    {0x1F422, 0xf7b0d0},  // turtle
    {0x1F40C, 0xa0d8f0},  // snail
    {0x1F98B, 0xffe08a},  // butterfly
    {0x1F420, 0xf2a7a0},  // tropical fish
    {0x1F980, 0x9fe0c0},  // crab
    {0x1F992, 0xb0c4f7},  // giraffe
    {0x1F993, 0xf7c6a0},  // zebra
    {0x1F989, 0xc3e89a},  // owl
    {0x1F984, 0x9ad0f7},  // unicorn
    {0x1F994, 0xe0b8f0},  // hedgehog
    {0x1F42C, 0xffd0a8},  // dolphin
    {0x1F40D, 0xf7b8b8},  // snake
    {0x1F41D, 0xa8d8ff},  // bee
    {0x1F439, 0xc8f0a8},  // hamster
    {0x1F99C, 0xf0c8f0},  // parrot
};

}  // namespace

Picture DrawBlockAtlas() {
    Picture p = NewPicture(600, 420);
    cairo_t* cr = p->cr();
    StickerStyle style;
    style.border = 3.5;
    style.rim = 2;
    for (int v = 0; v < 35; ++v) {
        // Cell v is (84c + 9, 83r + 2)-(84c + 91, 83r + 85); the tile keeps 2 pixels clear
        // inside it so that filtering never pulls in a neighbour.
        double x = 84 * (v % 7) + 9, y = 83 * (v / 7) + 2;
        RoundedRect(cr, x + 3, y + 3, 76, 77, 14);
        GradientFillAndStroke(cr, y + 3, y + 80, Lighter(Blocks[v].tile, 0.4), Blocks[v].tile, colour::Ink, 3);
        PaintSticker(cr, Blocks[v].animal, x + 41, y + 42, 56, 56, 0.0, style);
    }
    return p;
}

Picture DrawBlockGlow() {
    Picture p = NewPicture(90, 83);
    cairo_t* cr = p->cr();
    const double widths[] = {9, 6, 3.5};
    const double alphas[] = {0.25, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        RoundedRect(cr, 5, 5, 80, 73, 16);
        SetColour(cr, i == 2 ? 0xfff6b0 : 0xffd24a, alphas[i]);
        cairo_set_line_width(cr, widths[i]);
        cairo_stroke(cr);
    }
    RoundedRect(cr, 7, 7, 76, 69, 14);
    SetColour(cr, 0xffe680, 0.55);
    cairo_fill(cr);
    return p;
}

}  // namespace assetgen
