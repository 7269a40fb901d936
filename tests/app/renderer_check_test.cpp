// The renderer check page on the test host: its two click areas, the wait, and the page in both buffers.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/renderer_check.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/language/language.h"
#include "engine/paths/paths.h"
#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "games/menu/main_menu.h"
#include "games/screen.h"
#include "platform/test/test_host.h"
#include "tests/support/host_fixture.h"

namespace {

// A click as the page sees it: down at the first look, up a few looks later.
void Click() { TestHost::PressMouseButtonFor(4); }

// The distributor's page when the build names a host, else the help's own page.
std::string DriverPage() {
    const std::string host = KIPOLO_DRIVER_HOST;
    if (!host.empty()) return "https://" + host + "/download.php?name=nodriver";
    return ResolveDataPath("data\\help\\en\\driver.html");
}

class RendererCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartTestWindow();
        TestHost::TakeOpenedDocuments();
        TestHost::SetMouseButton(false);
    }
    void TearDown() override {
        TestHost::SetMouseButton(false);
        // A new window object clears the quit flag a close request left behind.
        if (IsQuitRequested()) GameWindow reset;
    }

    static void ClearBothBuffers(float r, float g, float b) {
        SetClearColor(r, g, b, 1);
        SetView(0, 0, 0, 1, true);
        PresentFrame(true);
        SetView(0, 0, 0, 1, true);
        SetClearColor(0, 0, 0, 1);
    }
};

struct ClickCase {
    int x, y;
    bool driver;
};

// Edges included: x 334..459 plays on, x 504..638 fetches the driver, y 362..479 both.
const ClickCase ClickCases[] = {
    {334, 362, false}, {459, 479, false}, {400, 420, false}, {333, 400, false},
    {460, 400, false}, {503, 400, false}, {504, 362, true},  {504, 479, true},
    {638, 362, true},  {638, 479, true},  {570, 420, true},  {639, 479, false},
    {639, 400, false}, {570, 361, false}, {504, 361, false}, {0, 0, false},
    {638, 0, false},   {-1, 400, false},  {570, 480, false},
};

TEST_F(RendererCheckTest, TheClickPositionDecides) {
    for (const ClickCase& c : ClickCases) {
        SCOPED_TRACE("click at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        TestHost::SetMouse(c.x, c.y);
        // Down before the page is up: the first pass of the wait sees it.
        Click();
        EXPECT_EQ(ShowRendererCheckPage(), c.driver);
        const std::vector<std::string> opened = TestHost::TakeOpenedDocuments();
        if (c.driver) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], DriverPage());
        } else {
            EXPECT_TRUE(opened.empty()) << opened.size() << " documents opened, first "
                                        << opened[0];
        }
        EXPECT_FALSE(IsQuitRequested());
    }
}

// Mirrored for a language written right to left, Play anyway is the right button and
// Get a driver the left one; the driver page is that language's. The test chooses the
// language with LANGUAGE, which only Linux reads.
#ifndef _WIN32
TEST_F(RendererCheckTest, RightToLeftTheButtonsChangeSides) {
    int mirrored = 0;
    for (int i = 0; i < CatalogueCount(); ++i) {
        const char* language = CatalogueLanguage(i);
        if (!IsRightToLeftLanguage(language)) continue;
        setenv("LANGUAGE", language, 1);
        ChooseLanguage();
        if (std::string(ChosenLanguage()) != language) continue;
        ++mirrored;
        const std::string page = ResolveDataPath(("data\\help\\" + std::string(language) + "\\driver.html").c_str());
        for (const ClickCase& c : ClickCases) {
            SCOPED_TRACE(std::string(language) + ": click at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
            const bool inPlay = c.x >= 504 && c.x <= 638 && c.y >= 362 && c.y <= 479;
            const bool inDriver = c.x >= 334 && c.x <= 459 && c.y >= 362 && c.y <= 479;
            TestHost::SetMouse(c.x, c.y);
            Click();
            EXPECT_EQ(ShowRendererCheckPage(), inDriver && !inPlay);
            const std::vector<std::string> opened = TestHost::TakeOpenedDocuments();
            ASSERT_EQ(opened.size(), inDriver ? 1u : 0u);
            if (inDriver && std::string(KIPOLO_DRIVER_HOST).empty()) {
                EXPECT_EQ(opened[0], page);
            }
        }
    }
    unsetenv("LANGUAGE");
    ChooseLanguage();
    std::printf("%d languages written right to left checked\n", mirrored);
}
#endif

// A close request ends the wait without a click; where the mouse rests then decides.
TEST_F(RendererCheckTest, ClosingTheWindowEndsTheWaitAndTheMousePositionDecides) {
    struct Case {
        int x, y;
        bool driver;
    } cases[] = {{600, 400, true}, {400, 400, false}, {100, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mouse at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        TestHost::SetMouse(c.x, c.y);
        TestHost::RequestWindowClose();
        EXPECT_EQ(ShowRendererCheckPage(), c.driver);
        EXPECT_TRUE(IsQuitRequested());
        EXPECT_EQ(TestHost::TakeOpenedDocuments().size(), c.driver ? 1u : 0u);
        GameWindow reset;
    }
}

// "Play anyway" lies mostly over the menu's sliding-puzzle button: the page answers
// only once the button is up, so the menu's first turn does not take the same press.
TEST_F(RendererCheckTest, PlayAnywayOpensTheMenuOnceTheButtonIsUp) {
    LoadTestCursor();
    TestHost::SetMouse(396, 420);
    // Longer than the page's own looks at the press and the menu's first turns.
    TestHost::PressMouseButtonFor(200);
    EXPECT_FALSE(ShowRendererCheckPage());
    EXPECT_FALSE(IsMouseButtonDown()) << "the page answered with the button still held";
    InitMainMenu();
    RunTurns(5);
    EXPECT_TRUE(CurrentFrameRoutine == &MainMenuFrame)
        << "the menu is no longer the current screen: the press on \"Play anyway\" started a game";
    ReleaseAllScreens();
    CurrentFrameRoutine = nullptr;
}

// Held, the button keeps the page waiting until a quit request; the press decided.
TEST_F(RendererCheckTest, QuitRequestEndsTheWaitForTheRelease) {
    for (int i = 0; i < 100 && TestHost::QueuedEventCount() > 0; ++i) PumpOneMessage();
    ASSERT_EQ(TestHost::QueuedEventCount(), 0);
    // The page's two frames take one window event each, so the quit request comes
    // while the page waits for the release.
    TestHost::SetForeground(true);
    TestHost::SetForeground(true);
    TestHost::SendQuitRequest();
    TestHost::SetMouse(570, 420);
    TestHost::SetMouseButton(true);
    EXPECT_TRUE(ShowRendererCheckPage());
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(TestHost::TakeOpenedDocuments().size(), 1u);
}

// The mouse rests over "Get a driver" with its button up and a switch key is held; a
// quit request ends the wait for its release. With switches on the key plays anyway;
// off, the key means nothing and the resting mouse decides as before.
TEST_F(RendererCheckTest, WithSwitchesOnSpaceOrEnterPlaysAnyway) {
    struct Case {
        SwitchMode switches;
        uint8_t key;
        bool driver;
    };
    const Case cases[] = {
        {SwitchMode::TwoSwitches, KeyReturn, false},
        {SwitchMode::OneSwitch, KeySpace, false},
        {SwitchMode::Off, KeyReturn, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("switches " + std::to_string(static_cast<int>(c.switches)) + ", key " + std::to_string(c.key));
        if (IsQuitRequested()) GameWindow reset;
        for (int i = 0; i < 100 && TestHost::QueuedEventCount() > 0; ++i) PumpOneMessage();
        TestHost::TakeOpenedDocuments();
        TestHost::SetForeground(true);
        TestHost::SetForeground(true);
        TestHost::SendQuitRequest();
        TestHost::SetMouse(570, 420);
        TestHost::SetMouseButton(false);
        TestHost::SetKey(c.key, true);
        EXPECT_EQ(ShowRendererCheckPage(c.switches), c.driver);
        TestHost::SetKey(c.key, false);
        EXPECT_EQ(TestHost::TakeOpenedDocuments().size(), c.driver ? 1u : 0u);
    }
}

std::string Show(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}

bool Near(Pixel a, Pixel b) {
    auto close = [](int u, int v) { return u - v <= 2 && v - u <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

struct Point {
    int x, y;
};

std::vector<Point> SamplePoints() {
    std::vector<Point> points;
    for (int y = 10; y < 480; y += 67)
        for (int x = 10; x < 640; x += 89) points.push_back({x, y});
    points.push_back({400, 420});
    points.push_back({570, 420});
    points.push_back({639, 479});
    return points;
}

TEST_F(RendererCheckTest, PageFillsTheScreenInBothBuffers) {
    // What the page looks like on this screen, drawn here by hand.
    std::vector<Pixel> page;
    {
        KGraphic reference;
        reference.LoadPicture(ResolveDataPath("data\\page1.jpg"));
        ASSERT_GE(reference.GetWidth(), 640) << "the generated page is missing";
        ResetView();
        SetView(0, 0, 0, 1, true);
        reference.DrawPart(0, 0, 640, 480, 0, 0);
        for (const Point& p : SamplePoints()) page.push_back(ReadPixel(p.x, p.y));
    }
    int differing = 0;
    for (const Pixel& p : page) differing += !Near(p, page[0]);
    ASSERT_GT(differing, 0) << "the page is one flat colour: the comparison would prove nothing";

    const Pixel marker = {255, 0, 255, 255};
    ClearBothBuffers(1, 0, 1);
    TestHost::SetMouse(639, 10);
    Click();
    TestHost::CaptureNextFrame();
    const uint32_t before = GetMilliseconds();
    EXPECT_FALSE(ShowRendererCheckPage());
    // The offscreen surface may keep one buffer only, so the count of frames shows the
    // second drawing: on the manual clock every present holds a whole frame interval.
    EXPECT_GE(GetMilliseconds() - before, 2 * FrameInterval) << "fewer than two frames presented";
    TestHost::CapturedFrame first;
    ASSERT_TRUE(TestHost::TakeCapturedFrame(&first));
    const std::vector<Point> points = SamplePoints();
    for (size_t i = 0; i < points.size(); ++i) {
        const Pixel shown = CapturedFramePixel(first, points[i].x, points[i].y);
        const Pixel kept = ReadPixel(points[i].x, points[i].y);
        SCOPED_TRACE("at (" + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) +
                     "): page " + Show(page[i]) + ", first frame " + Show(shown) +
                     ", buffer after the page " + Show(kept));
        EXPECT_TRUE(Near(shown, page[i]));
        EXPECT_TRUE(Near(kept, page[i]));
        EXPECT_FALSE(Near(kept, marker));
    }
}

// An unreadable page is an empty picture: the screen stays as cleared, and the click
// still decides.
TEST_F(RendererCheckTest, MissingPageLeavesTheScreenBlackAndStillDecides) {
    TestHost::SetExeFolder(BuildFolder() + "/no-such-folder");
    InitExeFolder();
    ClearBothBuffers(0, 0, 0);
    TestHost::SetMouse(638, 479);
    Click();
    TestHost::CaptureNextFrame();
    const bool driver = ShowRendererCheckPage();
    TestHost::SetExeFolder(BuildFolder());
    InitExeFolder();
    EXPECT_TRUE(driver);
    EXPECT_EQ(TestHost::TakeOpenedDocuments().size(), 1u);
    TestHost::CapturedFrame first;
    ASSERT_TRUE(TestHost::TakeCapturedFrame(&first));
    for (const Point& p : SamplePoints()) {
        const Pixel shown = CapturedFramePixel(first, p.x, p.y);
        EXPECT_TRUE(Near(shown, Pixel{0, 0, 0, 255}))
            << "at (" << p.x << ", " << p.y << "): " << Show(shown);
    }
}

}  // namespace
