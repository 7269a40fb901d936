// The game window on the offscreen driver: a legacy GL context that reads back what it drew, the renderer probe, the background wait.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/timing/timing.h"
#include "engine/window/window.h"
#include "platform/test/test_host.h"
#include "platform/video.h"
#include "tests/support/host_fixture.h"

namespace {

// These tests drive the window through the test host and check pixels read back from GL, the
// renderer probe, the logical viewport and the handling of system events. The foreground state,
// the event queue, the quit flag and GL state such as the clear colour outlive a single test, so a
// test that changes one puts it back before it ends. Tests that count events first empty the
// queue, then pump one message at a time. The two background wait tests use a second thread,
// because PresentFrame(true) holds the calling thread until something else ends the wait.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { StartTestWindow(); }
};

TEST_F(WindowTest, ClearedColourReadsBackOnEveryCorner) {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // 639 and 479 are the last column and row of the 640 x 480 screen, so a drawable that is one
    // pixel short shows up here.
    for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}}) {
        Pixel p = ReadPixel(x, y);
        // 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153; the tolerance of 1 allows for
        // rounding in the framebuffer.
        EXPECT_NEAR(p.r, 51, 1) << "at " << x << "," << y;
        EXPECT_NEAR(p.g, 102, 1) << "at " << x << "," << y;
        EXPECT_NEAR(p.b, 153, 1) << "at " << x << "," << y;
    }
    // The clear colour stays set in the context, and the quad test clears without choosing one and
    // expects black around its quad.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Immediate mode only exists in a legacy (compatibility) context.
TEST_F(WindowTest, ImmediateModeQuadLandsWhereTheScreenMappingPutsIt) {
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with y growing upwards as GL has it.
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(1, 0, 0);
    // Screen rectangle (100, 50)-(132, 82), y down.
    glBegin(GL_QUADS);
    // The y values are flipped from the screen rectangle: 480 - 50 = 430 for the top edge and 480
    // - 82 = 398 for the bottom one.
    glVertex2i(100, 430);
    glVertex2i(100, 398);
    glVertex2i(132, 398);
    glVertex2i(132, 430);
    glEnd();
    // The current colour is context state too; left red, it would tint whatever is drawn next
    // without a colour of its own.
    glColor3f(1, 1, 1);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The right and bottom edges are exclusive: columns 100 to 131 and rows 50 to 81 are red,
    // while column 99, column 132 and row 82 stay black.
    EXPECT_EQ(ReadPixel(100, 50).r, 255);
    EXPECT_EQ(ReadPixel(131, 81).r, 255);
    EXPECT_EQ(ReadPixel(99, 50).r, 0);
    EXPECT_EQ(ReadPixel(132, 81).r, 0);
    EXPECT_EQ(ReadPixel(100, 82).r, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(WindowTest, MesaSoftwareRendererIsNotHardwareAccelerated) {
    std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer.find("llvmpipe"), std::string::npos)
        << "the tests expect Mesa's llvmpipe, got " << renderer;
    EXPECT_FALSE(IsHardwareAccelerated());
    EXPECT_FALSE(IsTextureRectangleAvailable()) << "the fixture clears it as the entry does";
}

TEST_F(WindowTest, WindowedViewportIsTheWholeLogicalScreen) {
    Platform::Viewport viewport = Platform::CurrentGameViewport();
    EXPECT_EQ(viewport.x, 0);
    EXPECT_EQ(viewport.y, 0);
    EXPECT_EQ(viewport.width, 640);
    EXPECT_EQ(viewport.height, 480);
}

TEST_F(WindowTest, BackgroundWaitBlocksUntilTheWindowIsForegroundAgain) {
    TestHost::SetForeground(false);
    std::atomic<bool> handedBack{false};
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The flag goes up before the window comes back, since PresentFrame may return as soon as
        // it does.
        handedBack = true;
        TestHost::SetForeground(true);
    });
    PresentFrame(true);
    // Read before the join: once the thread has finished the flag is true in any case, and the
    // check would prove nothing.
    bool returnedAfterHandBack = handedBack;
    user.join();
    EXPECT_TRUE(returnedAfterHandBack) << "PresentFrame returned while the window was in the background";
}

TEST_F(WindowTest, PresentFrameWithoutWaitingReturnsInTheBackground) {
    TestHost::SetForeground(false);
    PresentFrame(false);
    TestHost::SetForeground(true);
    PresentFrame(true);
    // A call that blocked would show as a hanging test, not as a failed expectation.
    SUCCEED() << "neither call blocked";
}

// What a pointer reporting at 125 Hz queues in 24 seconds; at one event a frame the
// queue would take 42 seconds to work off.
constexpr int ManyMotions = 3000;

void WorkOffTheQueue() {
    // The bound of 100 pumps turns a queue that keeps refilling into a failure instead of an
    // endless loop.
    for (int i = 0; i < 100 && TestHost::QueuedEventCount() > 0; ++i) PumpOneMessage();
    ASSERT_EQ(TestHost::QueuedEventCount(), 0)
        << "events left from before the test: " << TestHost::QueuedEventTypes();
}

TEST_F(WindowTest, MouseMotionsLeaveTheQueueWithTheNextMessage) {
    WorkOffTheQueue();
    TestHost::QueueMouseMotions(ManyMotions);
    ASSERT_EQ(TestHost::QueuedEventCount(), ManyMotions);
    PumpOneMessage();
    EXPECT_EQ(TestHost::QueuedEventCount(TestHost::Queued::Motions), 0)
        << "of " << ManyMotions << " motions; waiting: " << TestHost::QueuedEventTypes();
    EXPECT_FALSE(IsQuitRequested());
}

// Window events keep their rule of one a frame, whatever input waits around them. Only
// what the test queued is counted: the system may queue events of its own meanwhile.
TEST_F(WindowTest, CloseAndQuitNeverWaitBehindMouseMotions) {
    struct Case {
        const char* what;
        void (*send)();
    } cases[] = {
        {"the window's close request", TestHost::RequestWindowClose},
        {"the system's quit request", TestHost::SendQuitRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkOffTheQueue();
        TestHost::QueueMouseMotions(ManyMotions);
        // The queue now runs: motions, focus change, motions, end request, motions. The first pump
        // must clear the motions and handle the focus change, the second must reach the request.
        TestHost::SetForeground(true);
        TestHost::QueueMouseMotions(ManyMotions);
        c.send();
        TestHost::QueueMouseMotions(ManyMotions);
        PumpOneMessage();
        EXPECT_FALSE(IsQuitRequested()) << "the focus change ahead of it was not handled alone";
        EXPECT_EQ(TestHost::QueuedEventCount(TestHost::Queued::Motions), 0)
            << "waiting: " << TestHost::QueuedEventTypes();
        EXPECT_EQ(TestHost::QueuedEventCount(TestHost::Queued::EndRequests), 1)
            << "waiting: " << TestHost::QueuedEventTypes();
        PumpOneMessage();
        EXPECT_TRUE(IsQuitRequested()) << "the request still waits after two messages";
        EXPECT_EQ(TestHost::QueuedEventCount(TestHost::Queued::EndRequests), 0)
            << "waiting: " << TestHost::QueuedEventTypes();
        // Constructing a GameWindow clears the quit flag, which the next case expects to be down.
        GameWindow reset;
    }
}

TEST_F(WindowTest, QuitRequestEndsTheBackgroundWait) {
    WorkOffTheQueue();
    TestHost::SetForeground(false);
    std::atomic<bool> returned{false};
    std::atomic<bool> handedBack{false};
    std::thread system([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        TestHost::SendQuitRequest();
        // Should the wait go on, the window comes back, so that the test ends.
        for (int i = 0; i < 1000 && !returned; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!returned) {
            handedBack = true;
            TestHost::SetForeground(true);
        }
    });
    PresentFrame(true);
    // This stops the thread's polling, so the join takes about one more sleep and not the full 10
    // seconds.
    returned = true;
    system.join();
    EXPECT_FALSE(handedBack) << "the background wait went on after the quit request, until "
                                "the window came back 10 s later";
    EXPECT_TRUE(IsQuitRequested());
    TestHost::SetForeground(true);
    WorkOffTheQueue();
    GameWindow reset;
}

TEST_F(WindowTest, FocusChangesOfAWindowLeaveTheQuitFlagAlone) {
    TestHost::SetForeground(false);
    TestHost::SetForeground(true);
    for (int i = 0; i < 4; ++i) PumpOneMessage();
    EXPECT_FALSE(IsQuitRequested());
}

}  // namespace
