// A picture object made before the logical screen size is known: the warning box, and the object still works.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "platform/test/test_host.h"

namespace {

TEST(NoScreenSizeTest, PictureWarnsOncePerObjectAndStaysUsable) {
    TestHost::Enable();
    KGraphic first;
    KGraphic second;
    const std::vector<TestHost::RecordedMessage> messages = TestHost::TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Screen Dimensions not specified, you will not see anything");
    EXPECT_EQ(messages[0].text, "KGraphic::SetScreenSize Not Called!");
    EXPECT_EQ(first.GetWidth(), 0);
    EXPECT_FALSE(first.LoadPicture("/nowhere/picture.gif", true, true));
}

}  // namespace
