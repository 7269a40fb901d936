// Drawing in a real GL context: quads of the picture draws, mirroring, turns and zooms, tiled backgrounds, fills and the view.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/graphics/graphics.h"
#include "tests/support/test_pictures.h"
#include "tests/support/host_fixture.h"

namespace {

constexpr Rgba Black = {0, 0, 0, 255};
constexpr Rgba White = {255, 255, 255, 255};
constexpr Rgba Red = {255, 0, 0, 255};
constexpr Rgba Green = {0, 255, 0, 255};
constexpr Rgba Blue = {0, 0, 255, 255};
constexpr Rgba Yellow = {255, 255, 0, 255};

// Each pixel tells where it came from: red 4x, green 4y.
Rgba Coordinates(int x, int y) {
    return {static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), 200, 255};
}

class DrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartTestWindow(); }
    void SetUp() override {
        SetClearColor(0, 0, 0, 1);
        SetView(0, 0, 0, 1, true);
    }
    void TearDown() override {
        SetDrawColor(1, 1, 1, 1);
        ResetView();
    }

    // A picture written as a 32-bit TGA and loaded.
    KGraphic& Load(const TestPicture& picture, bool repeat = false) {
        const std::string path = folder.Path("p" + std::to_string(++count) + ".tga");
        WriteTga(path, picture, 32);
        graphics.emplace_back(std::make_unique<KGraphic>());
        graphics.back()->SetRepeat(repeat);
        EXPECT_TRUE(graphics.back()->LoadPicture(path.c_str()));
        return *graphics.back();
    }
    KGraphic& Solid(Rgba colour) { return Load(MakePicture(64, 64, [=](int, int) { return colour; })); }

    ScratchFolder folder;
    std::vector<std::unique_ptr<KGraphic>> graphics;
    int count = 0;
};

void ExpectPixel(int x, int y, Rgba expected, int tolerance = 2) {
    const Rgba got = ScreenPixel(x, y);
    EXPECT_TRUE(NearColour(got, expected, tolerance))
        << "screen (" << x << ", " << y << "): expected " << DescribeColour(expected) << ", got "
        << DescribeColour(got);
}

struct ExpectedPixel {
    int x, y;
    Rgba colour;
};

void ExpectPixels(std::initializer_list<ExpectedPixel> pixels, int tolerance = 2) {
    for (const ExpectedPixel& p : pixels) ExpectPixel(p.x, p.y, p.colour, tolerance);
}

// Every pixel of the region (x, y, w, h) against expected(i, j), and a one-pixel ring
// around it still black; stops after a few differences.
void ExpectRegion(int x, int y, int w, int h, const std::function<Rgba(int i, int j)>& expected) {
    const TestPicture screen = ReadScreen();
    int wrong = 0;
    for (int j = -1; j <= h && wrong < 5; ++j) {
        for (int i = -1; i <= w && wrong < 5; ++i) {
            const bool inside = i >= 0 && j >= 0 && i < w && j < h;
            const Rgba want = inside ? expected(i, j) : Black;
            const Rgba got = screen.At(x + i, y + j);
            if (!NearColour(got, want, 2)) {
                ADD_FAILURE() << "screen (" << x + i << ", " << y + j << "): expected "
                              << DescribeColour(want) << ", got " << DescribeColour(got);
                ++wrong;
            }
        }
    }
}

TEST_F(DrawingTest, FullScreenDrawPartCoversTheScreenPixelForPixel) {
    const TestPicture picture = MakePicture(640, 480, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                    static_cast<uint8_t>(((x >> 8) << 4) | ((y >> 8) << 6) | 7), 255};
    });
    Load(picture).DrawPart(0, 0, 640, 480, 0, 0);
    const TestPicture screen = ReadScreen();
    int wrong = 0;
    for (int y = 0; y < 480 && wrong < 5; ++y)
        for (int x = 0; x < 640 && wrong < 5; ++x)
            if (!NearColour(screen.At(x, y), picture.At(x, y), 0)) {
                ADD_FAILURE() << "screen (" << x << ", " << y << "): expected "
                              << DescribeColour(picture.At(x, y)) << ", got "
                              << DescribeColour(screen.At(x, y));
                ++wrong;
            }
}

// The source (10, 20, 42, 52) drawn at (100, 50) by each operation that places a
// source rectangle, under each row of the mirroring table.
TEST_F(DrawingTest, SourceRectanglesLandAtTheirPlaceUnderEveryMirroring) {
    struct Mirroring {
        Mirror mirror;
        bool mirrorX, mirrorY;
        const char* effect;
    };
    const Mirroring mirrorings[] = {{MirrorNone, false, false, "upright"},
                                    {MirrorXY, true, true, "half turn"},
                                    {MirrorX, true, false, "left and right swapped"},
                                    {MirrorY, false, true, "top and bottom swapped"}};
    using Draw = std::function<void(KGraphic&, Mirror)>;
    const std::pair<const char*, Draw> draws[] = {
        {"DrawPart", [](KGraphic& g, Mirror m) { g.DrawPart(10, 20, 42, 52, 100, 50, m); }},
        {"DrawPartBlended",
         [](KGraphic& g, Mirror m) { g.DrawPartBlended(10, 20, 42, 52, 100, 50, m); }},
        {"DrawPartTransformed at angle 0, zoom 1",
         [](KGraphic& g, Mirror m) { g.DrawPartTransformed(10, 20, 42, 52, 100, 50, 0, 1, 1, m); }},
    };
    KGraphic& graphic = Load(MakePicture(64, 64, Coordinates));
    for (const auto& [name, draw] : draws) {
        for (const Mirroring& m : mirrorings) {
            SCOPED_TRACE(std::string(name) + ", " + m.effect);
            SetView(0, 0, 0, 1, true);
            draw(graphic, m.mirror);
            ExpectRegion(100, 50, 32, 32, [&](int i, int j) {
                return Coordinates(10 + (m.mirrorX ? 31 - i : i), 20 + (m.mirrorY ? 31 - j : j));
            });
        }
    }
}

// Red top band, blue left band, green elsewhere: turned a quarter counter-clockwise,
// the top faces the screen's left and the left faces the bottom.
TEST_F(DrawingTest, QuarterTurnPutsThePictureTopOnTheLeft) {
    KGraphic& graphic = Load(MakePicture(40, 40, [](int x, int y) {
        return y < 10 ? Red : x < 10 ? Blue : Green;
    }));
    graphic.DrawPartTransformed(0, 0, 40, 40, 200, 200, 90, 1, 1);
    ExpectPixels({{204, 220, Red}, {220, 235, Blue}, {225, 215, Green}, {220, 197, Black},
                  {220, 242, Black}});
}

// 45 x 50 at (200, 150), zoom 2: about 90 x 100 around the same centre (222.5, 175).
TEST_F(DrawingTest, ZoomTwoDoublesThePictureAboutItsCentre) {
    Solid(White).DrawPartTransformed(0, 0, 45, 50, 200, 150, 0, 2, 1);
    ExpectPixels({{180, 127, White}, {266, 127, White}, {180, 222, White}, {266, 222, White},
                  {222, 175, White}, {175, 175, Black}, {271, 175, Black}, {222, 122, Black},
                  {222, 228, Black}});
}

TEST_F(DrawingTest, TransformedDrawWithZoomOrAlphaZeroTouchesNothing) {
    KGraphic& graphic = Solid(White);
    SetDrawColor(1, 0, 0, 1);
    graphic.DrawPartTransformed(0, 0, 64, 64, 100, 100, 0, 0, 1);
    graphic.DrawPartTransformed(0, 0, 64, 64, 100, 100, 30, 1, 0);
    graphic.DrawPartTransformed(0, 0, 64, 64, 100, 100, 0, 1, -0.5f);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_TRUE(colour[0] == 1 && colour[1] == 0 && colour[2] == 0 && colour[3] == 1)
        << "the current colour changed to " << colour[0] << ", " << colour[1] << ", " << colour[2]
        << ", " << colour[3];
    ExpectRegion(100, 100, 64, 64, [](int, int) { return Black; });
}

TEST_F(DrawingTest, HalfAlphaHalvesThePictureAndLeavesTheColourWhite) {
    KGraphic& graphic = Solid(White);
    graphic.DrawPartTransformed(0, 0, 64, 64, 100, 100, 0, 1, 0.5f);
    ExpectPixel(130, 130, {128, 128, 128, 255}, 3);
    graphic.DrawPart(0, 0, 64, 64, 300, 100);
    ExpectPixel(330, 130, White);
}

TEST_F(DrawingTest, BlendedDrawsMixByThePictureAlphaAndPlainDrawsCopyIt) {
    KGraphic& graphic = Load(MakePicture(16, 16, [](int, int) { return Rgba{255, 255, 255, 128}; }));
    graphic.DrawPartBlended(0, 0, 16, 16, 100, 100);
    ExpectPixel(108, 108, {128, 128, 128, 255}, 3);
    graphic.DrawPart(0, 0, 16, 16, 200, 100);
    ExpectPixel(208, 108, White);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// A 1024 x 1024 background at (-256, -256), two tiles a side, covers the screen at
// every angle; at angle 0 each 512-pixel tile shows the picture turned half a turn.
TEST_F(DrawingTest, TurningBackgroundCoversTheScreenWithTheTiledPicture) {
    const Rgba quadrants[2][2] = {{Red, Green}, {Blue, Yellow}};  // [bottom][right]
    KGraphic& graphic =
        Load(MakePicture(64, 64, [&](int x, int y) { return quadrants[y >= 32][x >= 32]; }), true);
    for (float angle : {0.0f, 30.0f, 45.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        SetView(0, 0, 0, 1, true);
        graphic.DrawRotated(-256, -256, 1024, 1024, 2, angle);
        const TestPicture screen = ReadScreen();
        int black = 0;
        for (const Rgba& p : screen.pixels) black += NearColour(p, Black, 10);
        EXPECT_EQ(black, 0) << "pixels left uncovered";
    }
    SetView(0, 0, 0, 1, true);
    graphic.DrawRotated(-256, -256, 1024, 1024, 2, 0);
    // Tiles meet at screen x and y 256; the one left of and above that seam ends in the
    // picture's left column and top row, the next starts with its right column and
    // bottom row.
    ExpectPixels({{100, 100, Red}, {250, 100, Red}, {262, 100, Green}, {100, 250, Red},
                  {100, 262, Blue}, {300, 300, Yellow}, {612, 100, Red}});
}

TEST_F(DrawingTest, FillRectDarkensOrPaintsAndLeavesTheColourWhite) {
    FillRect(0, 0, 640, 480, 1, 1, 1, 1);
    FillRect(0, 0, 640, 480, 0, 0, 0, 0.5f);
    constexpr Rgba Half = {128, 128, 128, 255};
    ExpectPixels({{0, 0, Half}, {639, 479, Half}, {320, 240, Half}, {639, 0, Half}});
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    FillRect(0, 0, 640, 480, 0, 0, 0, 1);
    ExpectPixels({{0, 0, Black}, {639, 479, Black}, {320, 240, Black}}, 0);
    Solid(White).DrawPart(0, 0, 64, 64, 10, 10);
    ExpectPixel(40, 40, White, 0);
}

TEST_F(DrawingTest, FillRectCoversExactlyItsCorners) {
    FillRect(100, 100, 200, 150, 1, 0, 0, 1);
    ExpectRegion(100, 100, 100, 50, [](int, int) { return Red; });
}

TEST_F(DrawingTest, ViewOffsetMovesInGlUnitsAndClearsOnlyWhenAsked) {
    KGraphic& graphic = Solid(White);
    SetView(10, 20, 0, 1, false);
    graphic.DrawPart(0, 0, 8, 8, 100, 100);
    ResetView();
    ExpectRegion(110, 80, 8, 8, [](int, int) { return White; });
    SetView(0, 0, 0, 1, false);
    ExpectPixel(112, 82, White);
    SetClearColor(0, 0, 1, 1);
    SetView(0, 0, 0, 1, true);
    ExpectPixel(112, 82, Blue, 0);
    ExpectPixel(0, 0, Blue, 0);
}

// The board zoom and tint of the screens that move or colour what they draw.
TEST_F(DrawingTest, ScreensCanTintAndZoomAboutTheCentre) {
    KGraphic& graphic = Solid(White);
    SetDrawColor(1, 0, 0, 1);
    graphic.DrawPartBlended(0, 0, 8, 8, 20, 20);
    SetDrawColor(1, 1, 1, 1);
    ExpectRegion(20, 20, 8, 8, [](int, int) { return Red; });

    TranslateView(320, 240);
    ScaleView(2, 2);
    TranslateView(-320, -240);
    // A source inside the picture: its edges would blend with the clamped border.
    graphic.DrawPart(10, 10, 20, 20, 315, 235);
    ExpectRegion(310, 230, 20, 20, [](int, int) { return White; });
    ResetView();
    graphic.DrawPart(10, 10, 20, 20, 100, 300);
    ExpectRegion(100, 300, 10, 10, [](int, int) { return White; });
}

}  // namespace
