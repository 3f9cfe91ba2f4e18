// Timed updates on the scene's shared update component: the steps a duration sees, the completion, dropped owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "foundation/timed_updates.h"
#include "support/engine_fixture.h"

namespace {

using Brimlark::TimedUpdates;
using Engine::GameObject;
using Engine::Runtime;

class TimedUpdatesTest : public TestSupport::EngineTest {};
// An empty component, there only to give an update an owner that can be destroyed.
class Owner : public Engine::Component {};

TEST_F(TimedUpdatesTest, StepsRunEveryFrameClampedToTheDurationAndTheLastOneSeesTheFullDuration) {
    struct Case {
        float duration;
        float frame;
        int expectedSteps;
    };
    // 0.25 s in 0.1 s frames: 0.1, 0.2, then 0.3 clamped to 0.25. Exactly 0.2 s in 0.1 s frames: two steps. A zero
    // duration still takes one step, with t = 0.
    for (const Case c : {Case{0.25f, 0.1f, 3}, Case{0.2f, 0.1f, 2}, Case{0, 0.1f, 1}, Case{-1, 0.1f, 1}}) {
        // Every case starts without updates from the one before. The instance is fetched after the
        // reset, since the reset discards the scene it lives on.
        Runtime::Reset();
        auto* updates = TimedUpdates::Instance();
        std::vector<float> steps;
        // Holds the number of steps taken at each completion, so one vector shows both how often
        // it ran and when: {3} for the 0.25 s case.
        std::vector<size_t> completedAfter;
        updates->Run(
            c.duration, [&](float t) { steps.push_back(t); }, [&] { completedAfter.push_back(steps.size()); });
        // Ten frames make 1 s, longer than any case needs, so a step or completion after the end
        // would show up.
        for (int i = 0; i < 10; ++i) Runtime::Frame(c.frame);
        ASSERT_EQ(static_cast<int>(steps.size()), c.expectedSteps) << "duration " << c.duration;
        // A negative duration counts as zero: -1 gives a single step with t = 0.
        EXPECT_FLOAT_EQ(steps.back(), std::max(0.0f, c.duration));
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
        EXPECT_EQ(completedAfter, (std::vector<size_t>{steps.size()}))
            << "the completion runs once, after the last step";
        EXPECT_EQ(updates->RunningCount(), 0u);
    }
}

TEST_F(TimedUpdatesTest, TimeFollowsTheScaledFrameTime) {
    auto* updates = TimedUpdates::Instance();
    float last = -1;
    // Ten seconds is far beyond the one frame run here, so clamping plays no part: 0.1 s at half
    // speed gives 0.05.
    updates->Run(10, [&](float t) { last = t; });
    Engine::Time::SetTimeScale(0.5f);
    Runtime::Frame(0.1f);
    EXPECT_NEAR(last, 0.05f, 1e-6f);
}

TEST_F(TimedUpdatesTest, AnUpdateWhoseOwnerIsDestroyedIsDroppedWithoutItsCompletion) {
    auto* updates = TimedUpdates::Instance();
    GameObject* owner = GameObject::Create("owner");
    auto* ownerComponent = owner->AddComponent<Owner>();
    int steps = 0, completions = 0;
    updates->Run(
        1, [&](float) { ++steps; }, [&] { ++completions; }, ownerComponent);
    Runtime::Frame(0.1f);
    GameObject::Destroy(owner);
    // Two more seconds, well past the 1 s duration, so an update that was still held would have
    // stepped and completed.
    for (int i = 0; i < 20; ++i) Runtime::Frame(0.1f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates->RunningCount(), 0u);
}

TEST_F(TimedUpdatesTest, ACompletionMayStartTheNextUpdate) {
    auto* updates = TimedUpdates::Instance();
    std::vector<float> fade;
    // The completion calls Run on the component that is just finishing an update, so the list of
    // updates must stand being added to at that moment.
    updates->Run(
        0.2f, [](float) {}, [&] { updates->Run(0.2f, [&](float t) { fade.push_back(t); }); });
    for (int i = 0; i < 10; ++i) Runtime::Frame(0.1f);
    // The second update counts from zero again and sees 0.1 and 0.2.
    ASSERT_EQ(fade.size(), 2u);
    EXPECT_FLOAT_EQ(fade.back(), 0.2f);
}

}  // namespace
