// The one loop around Runtime::Frame: it ends when the caller's condition holds, when a quit is sent or when the
// wall-clock watchdog runs out, checked in that order before every frame, and says which; the caller's hook runs once
// after every frame with the seconds the frame counted for (the fixed step, or the measured time), and a loop that is
// over stays over. Nothing here depends on how fast the machine is.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class FrameLoopTest : public TestSupport::EngineTest {};

TEST_F(FrameLoopTest, StopsOnTheConditionAQuitOrTheWatchdogInThatOrder) {
    constexpr int kAny = -1;  // the watchdog's frames depend on the machine: at least one
    struct Case {
        const char* name;
        int untilFrames;  // the condition holds once this many frames ran; 0: no condition, kAny: from the start
        int quitAfter;    // the hook sends Runtime::Quit after this many frames; 0: never
        double watchdogSeconds;
        double frameSleep;  // seconds the hook takes, so that the watchdog's time passes
        FrameLoopStop stop;
        int frames;
    } cases[] = {
        {"the condition", 3, 0, 0, 0, FrameLoopStop::Done, 3},
        {"the condition before any frame", kAny, 0, 0, 0, FrameLoopStop::Done, 0},
        {"a quit", 0, 2, 0, 0, FrameLoopStop::Quit, 2},
        {"the condition before a quit", 2, 2, 0, 0, FrameLoopStop::Done, 2},
        {"the watchdog", 0, 0, 0.05, 0.005, FrameLoopStop::Watchdog, kAny},
        {"the condition before the watchdog", 1, 0, 0.05, 0.1, FrameLoopStop::Done, 1},
        {"a quit before the watchdog", 0, 1, 0.05, 0.1, FrameLoopStop::Quit, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        int calls = 0;
        FrameLoopOptions options{.watchdogSeconds = c.watchdogSeconds, .afterFrame = [&](float) {
                                     ++calls;
                                     if (calls == c.quitAfter) Runtime::Quit();
                                     std::this_thread::sleep_for(std::chrono::duration<double>(c.frameSleep));
                                 }};
        if (c.untilFrames == kAny)
            options.until = [] { return true; };
        else if (c.untilFrames > 0)
            options.until = [&] { return calls >= c.untilFrames; };
        EXPECT_EQ(RunFrames(options), c.stop);
        if (c.frames == kAny) {
            EXPECT_GE(calls, 1) << "the watchdog counts from the loop's start: the first frame runs";
        } else {
            EXPECT_EQ(calls, c.frames);
        }
        EXPECT_EQ(Time::frameCount(), calls) << "one hook a frame";
    }
}

TEST_F(FrameLoopTest, TheHookRunsOnceAFrameWithTheFixedOrMeasuredSeconds) {
    struct Case {
        const char* name;
        float frameSeconds;
        bool paced;
    } cases[] = {{"fixed step", 1.0f / 60, false}, {"fixed step, paced", 0.05f, true}, {"measured", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        std::vector<float> seen;
        std::vector<long> frameAtHook;
        int pacingReads = 0;
        FrameLoopOptions options{.frameSeconds = c.frameSeconds,
                                 .until = [&] { return seen.size() == 4; },
                                 .afterFrame =
                                     [&](float seconds) {
                                         seen.push_back(seconds);
                                         frameAtHook.push_back(Time::frameCount());
                                         EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), seconds)
                                             << "the frame's own seconds";
                                     }};
        if (c.paced)
            options.minimumFrameSeconds = [&] {
                ++pacingReads;
                return 0.001;
            };
        EXPECT_EQ(RunFrames(options), FrameLoopStop::Done);
        EXPECT_EQ(frameAtHook, (std::vector<long>{1, 2, 3, 4})) << "after each frame, once";
        EXPECT_EQ(pacingReads, c.paced ? 4 : 0);
        ASSERT_EQ(seen.size(), 4u);
        if (c.frameSeconds == 0) {
            EXPECT_FLOAT_EQ(seen[0], 1.0f / 60) << "the first frame has nothing to measure";
        }
        for (const float seconds : seen) {
            if (c.frameSeconds > 0) {
                EXPECT_FLOAT_EQ(seconds, c.frameSeconds);
            }
            EXPECT_GT(seconds, 0.0f);
        }
    }
}

TEST_F(FrameLoopTest, OneCallIsOneFrameAndALoopThatIsOverStaysOver) {
    bool done = false;
    int calls = 0;
    FrameLoop loop({.until = [&] { return done; }, .afterFrame = [&](float) { ++calls; }});
    EXPECT_FALSE(loop.stopped().has_value());
    ASSERT_TRUE(loop.Frame());
    ASSERT_TRUE(loop.Frame());
    EXPECT_EQ(loop.frames(), 2);
    EXPECT_EQ(calls, 2);
    done = true;
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.stopped(), FrameLoopStop::Done);
    done = false;
    EXPECT_FALSE(loop.Frame()) << "the condition held once: the loop is over";
    EXPECT_EQ(loop.frames(), 2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
