// Time: the frame cap, the time scale and the physics steps.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

using TimeTest = TestSupport::EngineTest;

TEST_F(TimeTest, ALongFrameCountsForAtMostTheMaximumDeltaTime) {
    Runtime::Frame(2.0f);
    // The two-second frame is cut to the cap in scaled time only; unscaled time keeps all of it.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(TimeTest, TheTimeScaleScalesDeltaAndPausesAtZero) {
    Time::SetTimeScale(0.5f);
    Runtime::Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Time::SetTimeScale(0);
    // Taken after the scale drops to 0, so the second advanced below must add nothing to either
    // clock. Unscaled time still reaches about 0.1 + 1.0 = 1.1.
    const float before = Time::time();
    const float fixedBefore = Time::fixedTime();
    Runtime::Advance(1.0f);
    EXPECT_FLOAT_EQ(Time::time(), before);
    EXPECT_FLOAT_EQ(Time::fixedTime(), fixedBefore);
    EXPECT_GT(Time::unscaledTime(), 1.0f);
}

TEST_F(TimeTest, FixedStepsKeepPaceWithSixtyHertzFrames) {
    Runtime::Advance(90.0f);
    // Over 90 seconds, a remainder lost in each frame would add up well past this tolerance.
    EXPECT_NEAR(Time::fixedTime(), 90.0f, 0.02f);
    EXPECT_NEAR(Time::time(), 90.0f, 1e-3f);
}

}  // namespace
