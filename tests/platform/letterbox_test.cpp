// The letterboxed viewport of the logical screen in any drawable, and the mouse mapping that inverts it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

struct LetterboxCase {
    int drawableWidth, drawableHeight;
    Platform::Viewport expected;
};

TEST(LetterboxTest, LogicalScreenIsScaledToFitCentredWithBars) {
    const LetterboxCase cases[] = {
        {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
        {2560, 1600, {213, 0, 2133, 1600}}, {800, 480, {80, 0, 640, 480}},
        {641, 481, {0, 0, 641, 480}},
    };
    for (const LetterboxCase& c : cases) {
        Platform::Viewport v = Platform::LetterboxViewport(c.drawableWidth, c.drawableHeight, 640, 480);
        EXPECT_EQ(v.x, c.expected.x) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(v.y, c.expected.y) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(v.width, c.expected.width) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(v.height, c.expected.height) << c.drawableWidth << "x" << c.drawableHeight;
    }
}

// Every drawable pixel maps to the logical pixel whose area holds the pixel's centre
// (the one the rasteriser draws there); at equal sizes that is the identity, and
// positions on the bars fall outside the screen.
TEST(LetterboxTest, MouseMappingInvertsTheScaling) {
    struct Axis {
        int viewportPos, viewportSize, logicalSize;
    };
    for (Axis a : {Axis{0, 640, 640}, Axis{0, 480, 480}, Axis{0, 1280, 640}, Axis{240, 1440, 640},
                   Axis{32, 960, 480}, Axis{213, 2133, 640}}) {
        for (int pixel = a.viewportPos; pixel < a.viewportPos + a.viewportSize; ++pixel) {
            long long logical = Platform::DrawableToLogical(pixel, a.viewportPos, a.viewportSize, a.logicalSize);
            long long centre2 = (2LL * (pixel - a.viewportPos) + 1) * a.logicalSize;
            ASSERT_TRUE(2 * logical * a.viewportSize <= centre2 && centre2 < 2 * (logical + 1) * a.viewportSize)
                << "pixel " << pixel << " of a viewport at " << a.viewportPos << " size " << a.viewportSize
                << " mapped to " << logical;
            if (a.viewportSize == a.logicalSize) {
                ASSERT_EQ(logical, pixel - a.viewportPos);
            }
        }
        EXPECT_EQ(Platform::DrawableToLogical(a.viewportPos + a.viewportSize - 1, a.viewportPos, a.viewportSize,
                                              a.logicalSize),
                  a.logicalSize - 1);
        EXPECT_LT(Platform::DrawableToLogical(a.viewportPos - 1, a.viewportPos, a.viewportSize, a.logicalSize), 0);
        EXPECT_GE(Platform::DrawableToLogical(a.viewportPos + a.viewportSize, a.viewportPos, a.viewportSize, a.logicalSize),
                  a.logicalSize);
    }
}

}  // namespace
