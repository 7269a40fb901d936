// Documents as the opener takes them on Linux: web addresses as they are, local paths as encoded file URLs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/system.h"

namespace {

TEST(DocumentUrlTest, WebAddressesStayLocalPathsBecomeEncodedFileUrls) {
    const struct {
        const char* given;
        const char* url;
    } cases[] = {
        {"https://host.invalid/download.php?name=nodriver", "https://host.invalid/download.php?name=nodriver"},
        {"http://a.b/c d", "http://a.b/c d"},
        {"/opt/kipolo game/data/help/index.html", "file:///opt/kipolo%20game/data/help/index.html"},
        {"/tmp/a%b#c?d&e.html", "file:///tmp/a%25b%23c%3Fd%26e.html"},
        {"/tmp/\xC3\xA9t\xC3\xA9.html", "file:///tmp/%C3%A9t%C3%A9.html"},
        {"/tmp/not://a/web/address", "file:///tmp/not%3A//a/web/address"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::DocumentUrl(c.given), c.url) << c.given;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(Platform::DocumentUrl("help.html"), "file://" + std::string(cwd) + "/help.html");
}

}  // namespace
