// Data paths against the program's folder, message boxes recorded and on standard error, documents handed on.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/paths/paths.h"
#include "platform/machine.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// Checks how data paths are built below the program's folder on a system with forward slashes, and
// that message boxes and opened documents arrive at the test host's records. UseFolder first gives
// the host a folder and then has InitExeFolder take it over; ResolveDataPath starts from that
// folder afterwards. Folder and records outlive a test, so TearDown goes back to the build folder
// and empties both lists.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        UseFolder("/opt/kipolo game");
    }
    void TearDown() override {
        UseFolder(BuildFolder());
        TestHost::TakeMessages();
        TestHost::TakeOpenedDocuments();
    }
    static void UseFolder(const std::string& folder) {
        TestHost::SetExeFolder(folder);
        InitExeFolder();
    }
};

// Backslashes of the relative part become slashes, and one leading slash, backslash or colon is
// dropped before the join. Only one goes: "//data/page1.jpg" keeps its second slash and gives
// "game//data". An empty path gives the folder with a slash at its end.
TEST_F(PathsTest, RelativePathsResolveAgainstTheProgramFolder) {
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"data\\gfx\\arrow.tga", "/opt/kipolo game/data/gfx/arrow.tga"},
        {"data/gfx/arrow.tga", "/opt/kipolo game/data/gfx/arrow.tga"},
        {"data\\gfx/Mixed\\Case.TGA", "/opt/kipolo game/data/gfx/Mixed/Case.TGA"},
        {"\\data\\page1.jpg", "/opt/kipolo game/data/page1.jpg"},
        {"/data/page1.jpg", "/opt/kipolo game/data/page1.jpg"},
        {":data/page1.jpg", "/opt/kipolo game/data/page1.jpg"},
        {"\\\\data\\page1.jpg", "/opt/kipolo game//data/page1.jpg"},
        {"//data/page1.jpg", "/opt/kipolo game//data/page1.jpg"},
        {"", "/opt/kipolo game/"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ResolveDataPath(c.relative), c.expected) << c.relative;
}

// A caller that needs a path beyond the next call has to copy it: first reads b.tga here although
// it was asked for a.tga.
TEST_F(PathsTest, ResultsShareOneBufferThatTheNextCallOverwrites) {
    const char* first = ResolveDataPath("data\\a.tga");
    const char* second = ResolveDataPath("data\\b.tga");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "/opt/kipolo game/data/b.tga");
}

// On Linux a backslash is an ordinary character in a file name, so converting it in the folder
// would lead to another place.
TEST_F(PathsTest, BackslashesOfTheFolderItselfAreKept) {
    UseFolder("/home/a\\b");
    EXPECT_STREQ(ResolveDataPath("data\\x.ogg"), "/home/a\\b/data/x.ogg");
}

TEST_F(PathsTest, DeepInstallPathsAreNotCut) {
    std::string folder = "/" + std::string(300, 'd');
    UseFolder(folder);
    EXPECT_EQ(std::string(ResolveDataPath("data\\gfx\\arrow.tga")), folder + "/data/gfx/arrow.tga");
    // The folder alone is PATH_MAX + 101 characters long. The result stops at PATH_MAX - 1, which
    // leaves room for the closing null in a buffer of PATH_MAX.
    std::string huge = "/" + std::string(PATH_MAX + 100, 'h');
    UseFolder(huge);
    std::string resolved = ResolveDataPath("data\\gfx\\arrow.tga");
    EXPECT_EQ(resolved.size(), size_t(PATH_MAX - 1)) << "an impossible path is cut inside the buffer";
}

TEST_F(PathsTest, WithoutAHostFolderTheProgramFolderIsTheBinarysOwn) {
    // An empty folder counts as none given. The platform is asked directly, so InitExeFolder is
    // not needed here.
    TestHost::SetExeFolder("");
    std::string folder = Platform::ExecutableFolder();
    char exe[PATH_MAX] = {};
    // readlink writes no closing null; the zeroed array and the size less one provide it.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string expected = exe;
    expected = expected.substr(0, expected.rfind('/'));
    EXPECT_EQ(folder, expected);
}

TEST_F(PathsTest, MessagesAreRecordedCaptionFirstAndWrittenToStandardError) {
    ::testing::internal::CaptureStderr();
    ReportError("CreateGameWindow problem", "Impossible to start game");
    ShowPlainMessage(nullptr, "MouseCursor missing");
    std::string err = ::testing::internal::GetCapturedStderr();
    auto messages = TestHost::TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "CreateGameWindow problem");
    EXPECT_EQ(messages[0].text, "Impossible to start game");
    EXPECT_EQ(messages[1].caption, "Error");
    EXPECT_EQ(messages[1].text, "MouseCursor missing");
    EXPECT_NE(err.find("CreateGameWindow problem"), std::string::npos) << err;
    EXPECT_NE(err.find("Impossible to start game"), std::string::npos) << err;
    EXPECT_NE(err.find("MouseCursor missing"), std::string::npos) << err;
    // Taking the messages also empties the record, so a second call finds nothing.
    EXPECT_TRUE(TestHost::TakeMessages().empty());
}

TEST_F(PathsTest, OpenedDocumentsAreRecordedAsAsked) {
    OpenDocument(ResolveDataPath("data\\help\\index.html"), true);
    OpenDocument("https://example.invalid/download.php?name=nodriver", true);
    auto documents = TestHost::TakeOpenedDocuments();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0], "/opt/kipolo game/data/help/index.html");
    EXPECT_EQ(documents[1], "https://example.invalid/download.php?name=nodriver");
}

}  // namespace
