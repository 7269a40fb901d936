// Internals shared by the picture sources: the animals' emoji, the palette, sticker helpers.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/canvas.h"
#include "assets/lettering.h"
#include "assets/pictures.h"

#include <cstdint>
#include <string>

namespace assetgen {

// The emoji that become the animals.
namespace emoji {
constexpr uint32_t DogFace = 0x1F436;
constexpr uint32_t PigFace = 0x1F437;
constexpr uint32_t Frog = 0x1F438;
constexpr uint32_t CowFace = 0x1F42E;
constexpr uint32_t Ewe = 0x1F411;
constexpr uint32_t Bee = 0x1F41D;
constexpr uint32_t Chicken = 0x1F414;
constexpr uint32_t Bird = 0x1F426;
constexpr uint32_t Hippo = 0x1F99B;
constexpr uint32_t Duck = 0x1F986;
constexpr uint32_t CatFace = 0x1F431;
constexpr uint32_t RabbitFace = 0x1F430;
constexpr uint32_t Bear = 0x1F43B;
constexpr uint32_t Panda = 0x1F43C;
constexpr uint32_t Lion = 0x1F981;
constexpr uint32_t MonkeyFace = 0x1F435;
constexpr uint32_t Elephant = 0x1F418;
constexpr uint32_t Penguin = 0x1F427;
constexpr uint32_t Dog = 0x1F415;
constexpr uint32_t Chick = 0x1F424;
constexpr uint32_t Turtle = 0x1F422;
constexpr uint32_t Flower = 0x1F33C;
constexpr uint32_t Tulip = 0x1F337;
constexpr uint32_t Ear = 0x1F442;
constexpr uint32_t Notes = 0x1F3B6;
constexpr uint32_t Door = 0x1F6AA;
}  // namespace emoji

// The sticker-book palette: bright but soft.
namespace colour {
constexpr uint32_t Ink = 0x3b3551;  // every outline
constexpr uint32_t White = 0xffffff;
constexpr uint32_t Red = 0xf0605d;
constexpr uint32_t Orange = 0xf7a24b;
constexpr uint32_t Yellow = 0xffd65c;
constexpr uint32_t Green = 0x7ccf6b;
constexpr uint32_t Mint = 0x8fe3c6;
constexpr uint32_t Sky = 0x7cc8f2;
constexpr uint32_t Blue = 0x5b8def;
constexpr uint32_t Purple = 0xa98bf0;
constexpr uint32_t Pink = 0xf59ac7;
}  // namespace colour

Picture NewPicture(int width, int height);
// The farm animals' sheet in one dark colour, alpha for alpha.
Picture SilhouettesOf(const Canvas& animals);
// Memory card face v alone on an 80 x 80 picture.
Picture DrawCardFace(int v);

// A sticker of the emoji whose figure (without its border) fits a boxW x boxH box centred on
// (cx, cy), turned by angle radians.
void PaintSticker(cairo_t* cr, uint32_t codepoint, double cx, double cy, double boxW, double boxH,
                  double angle = 0.0, const StickerStyle& style = StickerStyle());

// A rounded panel in the house style: fill, thick dark outline, light rim inside.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t fill);
// Text centred on (cx, cy), filled and, when outline > 0, ringed in ink that wide.
void Lettering(cairo_t* cr, Font font, double size, const std::string& text, double cx, double cy, uint32_t fill,
               double outline);
// Outlines in ink and fills the text path that is the current path.
void PaintLetteringPath(cairo_t* cr, uint32_t fill, double outline);
// The jigsaw piece of shape 0..3 in a box whose top-left corner is (x, y), as on the piece sheet.
void PuzzlePiecePath(cairo_t* cr, int shape, double x, double y);

}  // namespace assetgen
