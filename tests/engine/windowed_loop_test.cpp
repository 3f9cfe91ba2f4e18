// The window's loop (MainLoop::Windowed options, one frame a call as a browser page runs it): each frame shows the
// picture after the caller's work, the loop ends when a quit is asked or the caller's condition holds, and a window
// closed by the player sends the quit. Without a window nothing runs; the rest is skipped, saying why, when there is no
// display. The loop's own rules (the order of its stops, the watchdog) are frame_loop_test's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

TEST(WindowedLoopWithoutWindow, NothingRuns) {
    int calls = 0;
    FrameLoop loop(MainLoop::Windowed({.afterFrame = [&](float) { ++calls; }}));
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.frames(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(loop.stopped(), FrameLoopStop::Done);
    EXPECT_EQ(MainLoop::RunWindowed({.afterFrame = [&](float) { ++calls; }}), FrameLoopStop::Done);
    EXPECT_EQ(calls, 0);
}

class WindowedLoopTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set)";
        WindowSettings settings;
        settings.vsync = false;
        settings.hidden = true;
        if (!Window::Open(settings, /*quiet=*/true)) GTEST_SKIP() << "no display: " << Window::LastError();
        MainLoop::InstallWindowed();
    }
    void TearDown() override {
        Window::Close();
        EngineTest::TearDown();
    }
};

TEST_F(WindowedLoopTest, EachCallIsOneFrameUntilTheConditionWithTheFixedOrMeasuredSeconds) {
    struct Case {
        const char* name;
        float frameSeconds;
    } cases[] = {{"fixed step", 1.0f / 60}, {"measured", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        const long framesBefore = Time::frameCount();
        FrameLoop loop(MainLoop::Windowed({.frameSeconds = c.frameSeconds,
                                           .until = [&] { return seen.size() == 3; },
                                           .afterFrame = [&](float seconds) { seen.push_back(seconds); }}));
        int calls = 0;
        while (loop.Frame()) ++calls;
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(loop.frames(), 3);
        EXPECT_EQ(loop.stopped(), FrameLoopStop::Done);
        EXPECT_EQ(Time::frameCount() - framesBefore, 3);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_FLOAT_EQ(seen[0], 1.0f / 60);  // the first frame has nothing to measure
        for (const float seconds : seen) {
            if (c.frameSeconds > 0) {
                EXPECT_FLOAT_EQ(seconds, c.frameSeconds);
            }
            EXPECT_GT(seconds, 0.0f);
        }
        EXPECT_FALSE(loop.Frame()) << "a loop whose condition held runs no more";
    }
}

TEST_F(WindowedLoopTest, AQuitEndsTheLoopAndAClosedWindowSendsIt) {
    FrameLoop loop(MainLoop::Windowed({}));
    ASSERT_TRUE(loop.Frame());
    Window::RequestQuit();  // the player closed the window
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.frames(), 1);
    EXPECT_FALSE(Runtime::IsQuitting());
    MainLoop::FinishWindowed();
    EXPECT_TRUE(Runtime::IsQuitting()) << "the profile is saved on quit";
}

TEST_F(WindowedLoopTest, TheBlockingLoopRunsTheSameFramesAndSendsTheQuitOfAClosedWindow) {
    int calls = 0;
    const FrameLoopStop stop = MainLoop::RunWindowed({.afterFrame = [&](float) {
        if (++calls == 2) Window::RequestQuit();
    }});
    EXPECT_EQ(stop, FrameLoopStop::Done);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Runtime::IsQuitting()) << "the profile is saved on quit";
}

}  // namespace
