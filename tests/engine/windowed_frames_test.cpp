// The windowed loop one frame at a time (what a browser page calls each animation frame): a frame runs the game and
// the caller's work with the fixed or measured seconds, the loop ends at its frame limit or when a quit is asked, and
// a window closed by the player sends the quit. Without a window nothing runs; the rest is skipped, saying why, when
// there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

TEST(WindowedFramesWithoutWindow, NothingRuns) {
    int calls = 0;
    WindowedFrames loop({.afterFrame = [&](float) { ++calls; }});
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.frames(), 0);
    EXPECT_EQ(calls, 0);
}

class WindowedFramesTest : public TestSupport::EngineTest {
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

TEST_F(WindowedFramesTest, EachCallIsOneFrameUntilTheLimitWithTheFixedOrMeasuredSeconds) {
    struct Case {
        const char* name;
        float frameSeconds;
    } cases[] = {{"fixed step", 1.0f / 60}, {"measured", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        const long framesBefore = Time::frameCount();
        WindowedFrames loop({.maxFrames = 3, .frameSeconds = c.frameSeconds, .afterFrame = [&](float seconds) {
                                 seen.push_back(seconds);
                             }});
        int calls = 0;
        while (loop.Frame()) ++calls;
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(loop.frames(), 3);
        EXPECT_EQ(Time::frameCount() - framesBefore, 3);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_FLOAT_EQ(seen[0], 1.0f / 60);  // the first frame has nothing to measure
        for (const float seconds : seen) {
            if (c.frameSeconds > 0) {
                EXPECT_FLOAT_EQ(seconds, c.frameSeconds);
            }
            EXPECT_GT(seconds, 0.0f);
        }
        EXPECT_FALSE(loop.Frame()) << "a loop at its limit runs no more";
    }
}

TEST_F(WindowedFramesTest, AQuitEndsTheLoopAndAClosedWindowSendsIt) {
    WindowedFrames loop({});
    ASSERT_TRUE(loop.Frame());
    Window::RequestQuit();  // the player closed the window
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.frames(), 1);
    EXPECT_FALSE(Runtime::IsQuitting());
    loop.Finish();
    EXPECT_TRUE(Runtime::IsQuitting()) << "the profile is saved on quit";
}

}  // namespace
