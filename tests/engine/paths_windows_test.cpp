// Data paths and document URLs on Windows: the program's folder with its backslashes, drive letters and network shares.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <direct.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/paths/paths.h"
#include "platform/system.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// Checks two pieces of path handling: joining relative data paths to the program's folder, and
// turning Windows paths into file URLs. The path tests share the engine's stored program folder,
// so SetUp gives the test host a made-up folder and then calls InitExeFolder to make the engine
// read it. TearDown repeats both steps with the build folder and drains the recorded documents.
// The URL test calls Platform::DocumentUrl directly and needs no fixture.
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

TEST_F(WindowsPathsTest, DataPathsKeepTheirBackslashesBelowTheProgramFolder) {
    // A single leading separator of either kind is dropped and the rest is kept as given, so
    // "/data/page1.jpg" ends in "\data/page1.jpg". An empty name gives the folder with its closing
    // backslash.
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

TEST(WindowsDocumentUrlTest, DrivesAndSharesBecomeFileUrls) {
    // The server name of a share becomes the URL's host, hence two slashes there and three before
    // a drive letter. "#" must become %23, or it would start a fragment.
    const struct {
        const char* given;
        const char* url;
    } cases[] = {
        {"C:\\Program Files\\Kipolo\\data\\help\\index.html",
         "file:///C:/Program%20Files/Kipolo/data/help/index.html"},
        {"d:/games/kipolo/help.html", "file:///d:/games/kipolo/help.html"},
        {"\\\\school\\games\\Kipolo\\a b#1.html", "file://school/games/Kipolo/a%20b%231.html"},
        {"https://host.invalid/download.php?name=nodriver", "https://host.invalid/download.php?name=nodriver"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::DocumentUrl(c.given), c.url) << c.given;
    char cwd[PATH_MAX];
    ASSERT_NE(_getcwd(cwd, sizeof cwd), nullptr);
    std::string folder = cwd;
    for (char& c : folder)
        if (c == '\\') c = '/';
    const std::string url = Platform::DocumentUrl("help.html");
    // rfind with position 0 can only match at the start, so 0 means "begins with". Only the drive,
    // such as "C:", is compared, because the rest of the folder may hold characters that the URL
    // escapes.
    EXPECT_EQ(url.rfind("file:///" + folder.substr(0, 2) + "/", 0), 0u) << url;
    EXPECT_EQ(url.substr(url.size() - 10), "/help.html") << url;
    EXPECT_EQ(url.find('\\'), std::string::npos) << url;
}

}  // namespace
