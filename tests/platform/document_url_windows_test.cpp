// Documents as the opener takes them on Windows: drives and shares as file URLs with forward slashes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <direct.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/system.h"

namespace {

// Feeds Platform::DocumentUrl a table of absolute inputs and compares whole strings, then checks a
// relative name piece by piece, because that result depends on the folder the test runs in.
TEST(WindowsDocumentUrlTest, DrivesAndSharesBecomeFileUrls) {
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
    EXPECT_EQ(url.rfind("file:///" + folder.substr(0, 2) + "/", 0), 0u) << url;
    // 10 is the length of /help.html with its slash.
    EXPECT_EQ(url.substr(url.size() - 10), "/help.html") << url;
    EXPECT_EQ(url.find('\\'), std::string::npos) << url;
}

}  // namespace
