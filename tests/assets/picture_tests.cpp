// The generated pictures: sizes, formats, and visible content wherever a screen cuts a rectangle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/assets/asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace assettest {
namespace {

// Checks the generated pictures against the way screens use them, from file format and size up to
// what can be seen in each cut-out. The tests load their pictures with ReadTga and either compare
// pixels directly or measure rectangles with OpaqueShare. Picture::At does not check its bounds,
// so a test has to confirm Loaded() before sampling, and its coordinates rest on the sizes listed
// in the table below. Rectangles are half-open: x2 and y2 are the first column and row outside.
struct Expected {
    const char* path;
    int width, height;
};

const Expected Sizes[] = {
    {"gfx/arrow.tga", 48, 48},
    {"gfx/home.tga", 40, 40},
    {"gfx/backstars.tga", 512, 512},
    {"gfx/sliceg/backslice.tga", 512, 512},
    {"gfx/musicgame/bkzik.tga", 512, 512},
    {"gfx/memory/back.tga", 512, 512},
    {"gfx/blocgame/bcks.tga", 512, 512},
    {"gfx/maingames.tga", 640, 480},
    {"gfx/sliceg/abeille.tga", 150, 150},
    {"gfx/sliceg/poule.tga", 150, 150},
    {"gfx/sliceg/oisi.tga", 150, 150},
    {"gfx/sliceg/hippo.tga", 150, 150},
    {"gfx/sliceg/canard.tga", 150, 150},
    {"gfx/sliceg/slicemenu.tga", 640, 480},
    {"gfx/sliceg/arrow.tga", 64, 48},
    {"gfx/musicgame/animals.tga", 640, 130},
    {"gfx/musicgame/animalsmask.tga", 640, 130},
    {"gfx/musicgame/musicfleche.tga", 110, 70},
    {"gfx/musicgame/musiclogo.tga", 200, 150},
    {"gfx/musicgame/puzzles.tga", 256, 256},
    {"gfx/mistery.tga", 80, 80},
    {"gfx/memory/cartes.tga", 240, 240},
    {"gfx/memory/logo.tga", 200, 160},
    {"gfx/blocgame/animals.tga", 600, 420},
    {"gfx/blocgame/select.tga", 90, 83},
    {"gfx/taquin/taq1.tga", 300, 300},
    {"gfx/taquin/taq1win.tga", 300, 300},
    {"gfx/taquin/corner.tga", 200, 170},
    {"gfx/taquin/cornerdog.tga", 90, 110},
};

// ReadTga leaves a picture unloaded unless it is uncompressed 32-bit with all its pixel data
// present, so Loaded() doubles as the format check. That check is fatal and ends the test at the
// first bad file, while a wrong size or origin is reported and the loop goes on.
TEST(Pictures, EveryFileIsA32BitTopLeftTgaOfItsSize) {
    for (const Expected& e : Sizes) {
        SCOPED_TRACE(e.path);
        Picture p = ReadTga(DataPath(e.path));
        ASSERT_TRUE(p.Loaded()) << "cannot read a 32-bit true-colour TGA";
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
        EXPECT_EQ(p.alphaBits, 8);
        EXPECT_TRUE(p.topLeftOrigin);
    }
}

// A rectangle of one picture and the least part of it that must be opaque, from 0 to 1. It has to
// lie inside the picture, because OpaqueShare reads pixels without a bounds check.
struct Cut {
    const char* path;
    int x1, y1, x2, y2;
    double minShare;  // least share of opaque pixels
};

// Every rectangle a screen cuts from a picture, with how much of it must show.
std::vector<Cut> Cuts() {
    // The thresholds follow how full a cut is expected to be: 1.0 means that not one pixel may
    // have alpha 127 or less, while 0.3 suits a shape with much empty space around it. Some menu
    // rectangles overlap at their corners; MenuButtonsKeepOutOfEachOthersRectangles covers those
    // places.
    std::vector<Cut> cuts = {
        {"gfx/maingames.tga", 0, 0, 200, 240, 0.15},       // title
        {"gfx/maingames.tga", 0, 457, 300, 480, 0.3},      // bottom strip
        {"gfx/maingames.tga", 300, 19, 450, 140, 0.85},    // buttons fill their rectangles
        {"gfx/maingames.tga", 455, 6, 602, 153, 0.85},
        {"gfx/maingames.tga", 205, 142, 420, 300, 0.85},
        {"gfx/maingames.tga", 430, 155, 630, 275, 0.85},
        {"gfx/maingames.tga", 551, 420, 635, 475, 0.75},
        {"gfx/maingames.tga", 290, 300, 450, 440, 0.85},
        {"gfx/maingames.tga", 455, 280, 602, 430, 0.75},
        {"gfx/maingames.tga", 111, 297, 272, 432, 0.85},
        {"gfx/sliceg/slicemenu.tga", 0, 0, 200, 240, 0.8},
        {"gfx/sliceg/slicemenu.tga", 270, 20, 540, 280, 0.9},
        {"gfx/sliceg/slicemenu.tga", 213, 248, 258, 298, 0.5},
        {"gfx/sliceg/slicemenu.tga", 213, 413, 258, 463, 0.5},
        {"gfx/sliceg/slicemenu.tga", 275, 413, 320, 463, 0.5},
        {"gfx/sliceg/slicemenu.tga", 320, 413, 365, 463, 0.5},
        {"gfx/sliceg/arrow.tga", 0, 0, 64, 48, 0.3},
        {"gfx/musicgame/musicfleche.tga", 0, 0, 110, 70, 0.3},
        {"gfx/musicgame/musiclogo.tga", 0, 0, 200, 150, 0.8},
        {"gfx/musicgame/puzzles.tga", 119, 0, 256, 98, 0.6},
        {"gfx/musicgame/puzzles.tga", 157, 120, 256, 256, 0.6},
        {"gfx/musicgame/puzzles.tga", 0, 158, 136, 256, 0.6},
        {"gfx/musicgame/puzzles.tga", 0, 0, 98, 137, 0.6},
        {"gfx/musicgame/puzzles.tga", 1, 0, 99, 136, 0.6},
        {"gfx/mistery.tga", 0, 0, 80, 80, 0.8},
        {"gfx/memory/logo.tga", 0, 0, 200, 160, 0.8},
        {"gfx/blocgame/select.tga", 0, 0, 90, 83, 0.5},
        {"gfx/taquin/corner.tga", 0, 0, 200, 170, 0.3},
        {"gfx/taquin/cornerdog.tga", 0, 0, 90, 110, 0.3},
        {"gfx/taquin/taq1.tga", 0, 0, 300, 300, 1.0},
        {"gfx/taquin/taq1win.tga", 0, 0, 300, 300, 1.0},
    };
    // Five cells of 128 pixels fill the 640 columns, the last one running from 512 to 640. The cut
    // stops at row 128 of 130, and the silhouettes use the same cells as the animals.
    for (int c = 0; c < 5; ++c) {
        cuts.push_back({"gfx/musicgame/animals.tga", 128 * c, 0, 128 * c + 128, 128, 0.4});
        cuts.push_back({"gfx/musicgame/animalsmask.tga", 128 * c, 0, 128 * c + 128, 128, 0.4});
    }
    // Three faces to a row, so face 5 is column 2, row 1, at (160, 80) to (240, 160). Eight faces
    // leave the ninth cell of the 240 x 240 sheet unchecked.
    for (int v = 0; v < 8; ++v)
        cuts.push_back({"gfx/memory/cartes.tga", 80 * (v % 3), 80 * (v / 3), 80 * (v % 3) + 80, 80 * (v / 3) + 80, 0.85});
    // Seven cells to a row on a grid of 84 x 83, each cut 82 x 83 with an offset of (9, 2). The
    // last, v = 34, is column 6, row 4 and covers (513, 334) to (595, 417), just inside the 600 x
    // 420 sheet.
    for (int v = 0; v < 35; ++v) {
        int c = v % 7, r = v / 7;
        cuts.push_back({"gfx/blocgame/animals.tga", 84 * c + 9, 83 * r + 2, 84 * c + 91, 83 * r + 85, 0.8});
    }
    return cuts;
}

TEST(Pictures, EveryRectangleAScreenCutsShowsSomething) {
    for (const Cut& c : Cuts()) {
        Picture p = ReadTga(DataPath(c.path));
        // Fatal, because measuring a picture without pixels would read past an empty vector.
        ASSERT_TRUE(p.Loaded()) << c.path;
        double share = OpaqueShare(p, c.x1, c.y1, c.x2, c.y2);
        EXPECT_GE(share, c.minShare) << c.path << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
                                     << "): opaque share " << share;
    }
}

// The hot spot is pixel (15, 15). Rows and columns 0 to 13 must be fully transparent, which leaves
// row and column 14 free for the outline around the tip.
TEST(Pictures, CursorTipIsTheOpaqueHotSpot) {
    Picture p = ReadTga(DataPath("gfx/arrow.tga"));
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(p.At(15, 15).a, 255) << "the hot spot must be opaque";
    // Nothing above or left of the tip, so the tip is where the mouse points.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(p.At(x, y).a, 0) << "pixel (" << x << "," << y << ") above the tip";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 14; ++x) ASSERT_EQ(p.At(x, y).a, 0) << "pixel (" << x << "," << y << ") left of the tip";
    // White inside a dark outline: readable on dark and light backgrounds.
    int light = 0, dark = 0;
    for (const Pixel& px : p.pixels) {
        // Skips soft edge pixels, whose colour mixes with the background and says little about the
        // fill or the outline.
        if (px.a < 250) continue;
        light += px.Luminance() > 230;
        dark += px.Luminance() < 90;
    }
    EXPECT_GT(light, 60);
    EXPECT_GT(dark, 60);
}

TEST(Pictures, BackgroundsAreOpaqueAndTileSeamlessly) {
    for (const char* path : {"gfx/backstars.tga", "gfx/sliceg/backslice.tga", "gfx/musicgame/bkzik.tga",
                             "gfx/memory/back.tga", "gfx/blocgame/bcks.tga"}) {
        SCOPED_TRACE(path);
        Picture p = ReadTga(DataPath(path));
        ASSERT_TRUE(p.Loaded());
        // Comparing with 1.0 exactly is sound here: when all pixels count, the share is a number
        // divided by itself.
        ASSERT_EQ(OpaqueShare(p, 0, 0, 512, 512), 1.0);
        // Mean difference between two columns: the absolute differences of red, green and blue are
        // added per pixel and averaged over the 512 rows, so the result lies between 0 and 765.
        // The row lambda does the same for two rows.
        auto column = [&](int a, int b) {
            double sum = 0;
            for (int i = 0; i < 512; ++i) {
                const Pixel &p1 = p.At(a, i), &p2 = p.At(b, i);
                sum += std::abs(p1.r - p2.r) + std::abs(p1.g - p2.g) + std::abs(p1.b - p2.b);
            }
            return sum / 512;
        };
        auto row = [&](int a, int b) {
            double sum = 0;
            for (int i = 0; i < 512; ++i) {
                const Pixel &p1 = p.At(i, a), &p2 = p.At(i, b);
                sum += std::abs(p1.r - p2.r) + std::abs(p1.g - p2.g) + std::abs(p1.b - p2.b);
            }
            return sum / 512;
        };
        // The step across the wrap must look like the steps just inside each edge: a shape
        // cut off at an edge makes it stand out.
        double nearX = std::max({column(509, 510), column(510, 511), column(0, 1), column(1, 2)});
        double nearY = std::max({row(509, 510), row(510, 511), row(0, 1), row(1, 2)});
        // The step across the edge may be half as large again as the steepest neighbouring step,
        // plus 1. With neighbours at 4 the limit is 7; the added 1 keeps a flat picture, whose
        // neighbours differ by 0, from failing on a trace of noise.
        EXPECT_LE(column(511, 0), 1.5 * nearX + 1) << "left and right edges do not meet";
        EXPECT_LE(row(511, 0), 1.5 * nearY + 1) << "top and bottom edges do not meet";
    }
}

TEST(Pictures, SilhouettesAreTheAnimalsAlphaInOneDarkColour) {
    Picture animals = ReadTga(DataPath("gfx/musicgame/animals.tga"));
    Picture masks = ReadTga(DataPath("gfx/musicgame/animalsmask.tga"));
    ASSERT_TRUE(animals.Loaded() && masks.Loaded());
    // Together with the row width used below, equal sizes let both pictures be read at the same
    // coordinates.
    ASSERT_EQ(animals.pixels.size(), masks.pixels.size());
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 640; ++x) {
            // Alpha must match exactly, faint edge pixels included, so that a silhouette and its
            // animal cover the same outline.
            ASSERT_EQ(masks.At(x, y).a, animals.At(x, y).a) << "alpha differs at (" << x << "," << y << ")";
            // The colour of nearly transparent pixels is left out, as it hardly shows.
            if (masks.At(x, y).a > 16) {
                ASSERT_LT(masks.At(x, y).Luminance(), 80) << "(" << x << "," << y << ")";
            }
        }
    // The cells are 128 rows high in a picture of 130, so the two rows below them must stay empty.
    for (int x = 0; x < 640; ++x) {
        EXPECT_EQ(animals.At(x, 128).a, 0);
        EXPECT_EQ(animals.At(x, 129).a, 0);
    }
}

// Each 150-pixel picture is cut into eight horizontal strips. The first part asks that a strip
// shows more than backdrop, the second that strips of two animals at the same height can be told
// apart.
TEST(Pictures, SliceAnimalsShowThemselvesInEveryEighthAndDifferInColour) {
    const char* names[] = {"abeille", "poule", "oisi", "hippo", "canard"};
    std::vector<Picture> animals;
    for (const char* n : names) animals.push_back(ReadTga(DataPath(std::string("gfx/sliceg/") + n + ".tga")));
    for (int a = 0; a < 5; ++a) {
        ASSERT_TRUE(animals[a].Loaded()) << names[a];
        EXPECT_EQ(animals[a].At(75, 75).a, 255) << names[a] << " needs an opaque backdrop";
        for (int k = 0; k < 8; ++k) {
            // A strip of bare backdrop is one colour, give or take its faint dots; a strip
            // through the animal has many pixels far from the strip's median colour.
            int y1 = k * 150 / 8, y2 = (k + 1) * 150 / 8;
            // Strip bounds are computed by integer division, k * 150 / 8, giving 0, 18, 37, 56 and
            // so on up to 150. Strips are 18 or 19 rows high and leave no gap. Eight columns on
            // either side are left out.
            std::vector<int> channel[3];
            for (int y = y1; y < y2; ++y)
                for (int x = 8; x < 142; ++x) {
                    channel[0].push_back(animals[a].At(x, y).r);
                    channel[1].push_back(animals[a].At(x, y).g);
                    channel[2].push_back(animals[a].At(x, y).b);
                }
            int median[3];
            for (int c = 0; c < 3; ++c) {
                // Works on a copy because nth_element reorders its input. The three channel
                // vectors must keep their order, since the loop below reads index i of each as one
                // pixel.
                std::vector<int> v = channel[c];
                std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
                median[c] = v[v.size() / 2];
            }
            size_t far = 0;
            for (size_t i = 0; i < channel[0].size(); ++i)
                far += std::abs(channel[0][i] - median[0]) + std::abs(channel[1][i] - median[1]) +
                           std::abs(channel[2][i] - median[2]) > 80;
            // More than 8 % of the strip must differ from the median by over 80, summed over the
            // channels. Strip 0 has 18 * 134 = 2412 pixels, so at least 193 have to stand out.
            EXPECT_GT(double(far) / channel[0].size(), 0.08) << names[a] << " shows nothing of itself in strip " << k;
        }
    }
    // Side by side at the same height, strips of two animals differ pixel by pixel.
    for (int k = 0; k < 8; ++k)
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b) {
                int y1 = k * 150 / 8, y2 = (k + 1) * 150 / 8;
                double sum = 0;
                for (int y = y1; y < y2; ++y)
                    for (int x = 0; x < 150; ++x) {
                        const Pixel &p = animals[a].At(x, y), &q = animals[b].At(x, y);
                        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                    }
                // Mean summed channel difference per pixel over the full width, on a scale of 0 to
                // 765.
                double d = sum / ((y2 - y1) * 150);
                EXPECT_GT(d, 60) << names[a] << " and " << names[b] << " look alike in strip " << k;
            }
}

TEST(Pictures, MenuButtonsKeepOutOfEachOthersRectangles) {
    Picture p = ReadTga(DataPath("gfx/maingames.tga"));
    ASSERT_TRUE(p.Loaded());
    // The noughts-and-crosses button leaves its bottom 12 rows to the quit button.
    EXPECT_EQ(OpaqueShare(p, 455, 418, 551, 430), 0.0);
    // The two checks together clear an L shape: rows 418 to 429 left of column 551, and rows 418
    // and 419 across the whole button. What remains of the overlap, from (551, 420), belongs to
    // the quit button.
    EXPECT_EQ(OpaqueShare(p, 455, 418, 602, 420), 0.0);
    // The memory button's last rows lie inside the silhouette button's rectangle.
    EXPECT_EQ(OpaqueShare(p, 205, 297, 272, 300), 0.0);
}

// Builds a stretch of track in memory and counts how many pieces cover each pixel, so tabs and
// sockets that do not match show up as double cover or as holes.
TEST(Pictures, PuzzlePiecesInterlockAlongTheTrack) {
    Picture sheet = ReadTga(DataPath("gfx/musicgame/puzzles.tga"));
    ASSERT_TRUE(sheet.Loaded());
    // Each row holds the piece's rectangle on the sheet, its vertical offset from the base line
    // and the step to the next piece. The step is smaller than the piece's width: the first is 137
    // wide and advances 118, so 19 pixels reach into its neighbour.
    const int shapes[4][6] = {{119, 0, 256, 98, 0, 118}, {157, 120, 256, 256, -19, 81},
                              {0, 158, 136, 256, 0, 117}, {0, 0, 98, 137, -19, 76}};
    // Lay eight pieces as the track does and count where they overlap or leave holes.
    const int width = 1000, height = 200, base = 30;
    // The canvas must hold all eight pieces, as writes are not checked. The steps of four shapes
    // add up to 392, so the last piece starts at 10 + 784 - 76 = 718 and ends at 816. A raised
    // piece covers rows 11 to 147 at most.
    std::vector<int> cover(width * height, 0);
    int left = 10, firstBody = 0, lastBody = 0;
    // Two rounds of the four shapes, so that the joint from the fourth back to the first is tested
    // too.
    for (int i = 0; i < 8; ++i) {
        const int* s = shapes[i % 4];
        for (int y = s[1]; y < s[3]; ++y)
            for (int x = s[0]; x < s[2]; ++x)
                if (sheet.At(x, y).a > 127) cover[(base + s[4] + y - s[1]) * width + left + x - s[0]]++;
        if (i == 0) firstBody = left + 30;
        // Overwritten on each pass, so the last piece decides: 718 + 76 - 10 = 784. With firstBody
        // at 40, the outer ends, which have no neighbour to fill them, stay out of the count.
        lastBody = left + s[5] - 10;
        left += s[5];
    }
    // The band is 50 rows by 744 columns, 37200 pixels, so fewer than 1116 of them may be covered
    // twice, and likewise for holes.
    long overlap = 0, holes = 0, band = 0;
    // Rows clear of the wide pieces' top and bottom sockets, which nothing fills on a track.
    for (int y = base + 24; y < base + 74; ++y)
        for (int x = firstBody; x < lastBody; ++x, ++band) {
            overlap += cover[y * width + x] > 1;
            holes += cover[y * width + x] == 0;
        }
    EXPECT_LT(double(overlap) / band, 0.03) << overlap << " of " << band << " pixels covered twice";
    EXPECT_LT(double(holes) / band, 0.03) << holes << " of " << band << " pixels left open";
}

TEST(Pictures, CardsAndBlocksAreAllDifferent) {
    Picture cards = ReadTga(DataPath("gfx/memory/cartes.tga"));
    Picture blocks = ReadTga(DataPath("gfx/blocgame/animals.tga"));
    ASSERT_TRUE(cards.Loaded() && blocks.Loaded());
    // Mean summed colour difference between two cells of equal size in one picture. Alpha is not
    // compared.
    auto meanAbs = [](const Picture& p, int ax, int ay, int bx, int by, int w, int h) {
        double sum = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel &a = p.At(ax + x, ay + y), &b = p.At(bx + x, by + y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        return sum / (w * h);
    };
    // Compares each pair of faces once, 28 in all.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            EXPECT_GT(meanAbs(cards, 80 * (a % 3), 80 * (a / 3), 80 * (b % 3), 80 * (b / 3), 80, 80), 20)
                << "faces " << a << " and " << b;
    for (int a = 0; a < 35; ++a)
        for (int b = a + 1; b < 35; ++b) {
            // Uses the same grid as Cuts(): block 9 is column 2, row 1 and starts at (177, 85).
            // The 35 blocks make 595 pairs.
            double d = meanAbs(blocks, 84 * (a % 7) + 9, 83 * (a / 7) + 2, 84 * (b % 7) + 9, 83 * (b / 7) + 2, 82, 83);
            // The first ten, used alone by the first levels, must stand further apart.
            EXPECT_GT(d, (a < 10 && b < 10) ? 60 : 25) << "blocks " << a << " and " << b;
        }
    // The columns between cells stay clear, so that filtering never bleeds a neighbour in.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(OpaqueShare(blocks, 84 * c + 91, 0, 84 * c + 93, 420), 0.0) << c;
}

}  // namespace
}  // namespace assettest
