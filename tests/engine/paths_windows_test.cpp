// Data paths on Windows: the program's folder with its backslashes, the help opened by its own path.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/paths/paths.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// Checks the Windows form of the data paths, where folder and relative part are joined by a
// backslash and separators are otherwise left as they came. The host gets its folder first and
// InitExeFolder takes it over before a path is resolved; TearDown does the same with the build
// folder and drops the recorded documents.
class WindowsPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::SetExeFolder("C:\\Program Files\\Kipolo");
        InitExeFolder();
    }
    void TearDown() override {
        TestHost::SetExeFolder(BuildFolder());
        InitExeFolder();
        TestHost::TakeOpenedDocuments();
    }
};

// One leading slash or backslash is dropped before the join: "/data/page1.jpg" becomes
// "data/page1.jpg" behind the folder's backslash and keeps its inner slash.
TEST_F(WindowsPathsTest, DataPathsKeepTheirBackslashesBelowTheProgramFolder) {
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"data\\gfx\\arrow.tga", "C:\\Program Files\\Kipolo\\data\\gfx\\arrow.tga"},
        {"\\data\\page1.jpg", "C:\\Program Files\\Kipolo\\data\\page1.jpg"},
        {"/data/page1.jpg", "C:\\Program Files\\Kipolo\\data/page1.jpg"},
        {"data\\gfx/Mixed\\Case.TGA", "C:\\Program Files\\Kipolo\\data\\gfx/Mixed\\Case.TGA"},
        {"", "C:\\Program Files\\Kipolo\\"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ResolveDataPath(c.relative), c.expected) << c.relative;
}

TEST_F(WindowsPathsTest, HelpIsOpenedByItsWindowsPath) {
    OpenDocument(ResolveDataPath("data\\help\\index.html"), true);
    auto documents = TestHost::TakeOpenedDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0], "C:\\Program Files\\Kipolo\\data\\help\\index.html");
}

}  // namespace
