// Display and timing setup: the physics step tuner's arithmetic, the screen settings and the descaled transform.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "match/descaled_transform.h"
#include "match/display_initializer.h"
#include "match/fixed_delta_time_tuner.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Engine::Time;
using Utils::FixedDeltaTimeTunner;

constexpr float kFrameSeconds = 1.0f / 60;

// Starts each test with a tuner made under the engine's starting values, a 0.02 s physics step and
// a largest frame time of 1/3 s, which the expected numbers below rest on.
class TunerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tuner takes its bounds and ring from the engine as it is created, so whatever a test
        // changes afterwards meets a tuner that already holds 0.02 and 1/3.
        tuner = GameObject::Create("tuner")->AddComponent<FixedDeltaTimeTunner>();
    }
    void RunFrames(int count, float seconds) {
        for (int i = 0; i < count; ++i) Runtime::Frame(seconds);
    }
    FixedDeltaTimeTunner* tuner = nullptr;
};

TEST(TunedStepTest, MovesASixteenthOfTheGapTowardTheClampedAverage) {
    struct Case {
        const char* what;
        float step, average, minStep, maxStep;
        int divisor;
        float expected;
    };
    // The average is first clamped to the bounds, then the step moves by the gap over the divisor.
    // In the third row 1/120 is raised to 0.02, the gap from 0.03 is -0.01, and a sixteenth of it
    // gives 0.029375. In the last row the maximum lies below the minimum and the minimum wins.
    const Case cases[] = {
        {"slow frames pull the step up", 0.02f, 1 / 30.0f, 0.02f, 1 / 3.0f, 16, 0.02f + (1 / 30.0f - 0.02f) / 16},
        {"fast frames are clamped to the starting step", 0.02f, 1 / 120.0f, 0.02f, 1 / 3.0f, 16, 0.02f},
        {"a raised step falls back toward the minimum", 0.03f, 1 / 120.0f, 0.02f, 1 / 3.0f, 16, 0.03f - 0.01f / 16},
        {"an average above the largest frame time is clamped to it", 0.02f, 0.5f, 0.02f, 1 / 3.0f, 16,
         0.02f + (1 / 3.0f - 0.02f) / 16},
        {"a divisor of 1 jumps at once", 0.02f, 0.05f, 0.02f, 1 / 3.0f, 1, 0.05f},
        {"a divisor below 1 counts as 1", 0.02f, 0.05f, 0.02f, 1 / 3.0f, 0, 0.05f},
        {"bounds the wrong way round keep the minimum", 0.02f, 0.05f, 0.02f, 0.01f, 1, 0.02f},
    };
    // The tolerance is far below the smallest move in the table, 0.000625, so a step that failed
    // to move could not pass.
    for (const Case& c : cases)
        EXPECT_NEAR(FixedDeltaTimeTunner::TunedStep(c.step, c.average, c.minStep, c.maxStep, c.divisor), c.expected,
                    1e-7f)
            << c.what;
}

// Filling the ring with the current step gives a usable average before the first frame has passed:
// sixteen entries of 0.02 s read as 50 frames per second.
TEST_F(TunerTest, CreationRecordsTheBoundsAndFillsTheRingWithTheStep) {
    EXPECT_FLOAT_EQ(tuner->deltaTimeMin, 0.02f);
    EXPECT_FLOAT_EQ(tuner->deltaTimeMax, 1 / 3.0f);
    EXPECT_EQ(tuner->deltaTimes, std::vector<float>(16, 0.02f));
    EXPECT_NEAR(tuner->AverageFPS(), 50, 1e-3f);
}

TEST_F(TunerTest, ASteadyThirtyFramesPerSecondMovesTheStepToOneThirtiethWithinAHundredFrames) {
    float previous = Time::fixedDeltaTime();
    for (int i = 0; i < 100; ++i) {
        Runtime::Frame(1 / 30.0f);
        // The average climbs as long frames replace the 0.02 entries and the step covers only a
        // part of the gap, so it rises without overshooting 1/30.
        EXPECT_GE(Time::fixedDeltaTime(), previous);
        EXPECT_LE(Time::fixedDeltaTime(), 1 / 30.0f + 1e-6f);
        previous = Time::fixedDeltaTime();
    }
    // After 16 frames the ring holds nothing but 1/30. The other 84 frames each leave 15/16 of the
    // gap, so at most about 0.00006 s of the first 0.0133 s remains.
    EXPECT_NEAR(Time::fixedDeltaTime(), 1 / 30.0f, 1e-4f);
    EXPECT_NEAR(tuner->AverageFPS(), 30, 1e-2f);
}

TEST_F(TunerTest, FramesFasterThanThePhysicsRateLeaveTheStepAlone) {
    // Both frame lengths in this test are below 0.02 s, so the clamped average equals the step and
    // the gap is zero.
    RunFrames(200, 1 / 120.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    RunFrames(200, 1 / 60.0f);  // headless runs: nothing changes either
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TunerTest, ASingleLongFrameIsAveragedOverSixteenFramesAfterTheEngineCapsIt) {
    RunFrames(20, 0.02f);
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Runtime::Frame(0.5f);  // counts as the largest allowed frame time, 1/3 s
    // Fifteen entries of 0.02 and one of 1/3 average about 0.0396 s. The step then moves by a
    // sixteenth of the gap, to about 0.0212 s, so one hitch is damped twice: by the ring and by
    // the divisor.
    const float average = (15 * 0.02f + 1 / 3.0f) / 16;
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f + (average - 0.02f) / 16, 1e-6f);
    RunFrames(200, 0.02f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-5f) << "once the long frame leaves the ring the step falls back";
}

TEST_F(TunerTest, TheStepNeverExceedsTheLargestFrameTimeSeenAtCreation) {
    Time::SetMaximumDeltaTime(1);  // raised later: 0.5 s frames now count in full
    RunFrames(300, 0.5f);
    // The ring now averages 0.5 s, yet the step settles at 1/3, because the upper bound is the one
    // recorded at creation and not the engine's current limit.
    EXPECT_NEAR(Time::fixedDeltaTime(), 1 / 3.0f, 1e-4f);
    EXPECT_LE(Time::fixedDeltaTime(), 1 / 3.0f + 1e-6f);
}

TEST_F(TunerTest, APausedGameReadsZeroFramesPerSecondAndPullsTheStepBackToTheMinimum) {
    // The step is raised after creation, so the recorded minimum is still 0.02 and there is
    // something to fall back from.
    Time::SetFixedDeltaTime(0.03f);
    Time::SetTimeScale(0);
    RunFrames(200, 1 / 30.0f);
    // With the time scale at 0 the ring fills with zeros. A zero average has to read as 0 frames
    // per second instead of being divided by, and for the step it is clamped up to the minimum.
    EXPECT_EQ(tuner->AverageFPS(), 0);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-5f);
}

TEST_F(TunerTest, ChangingTheWindowLengthAfterCreationKeepsTheRing) {
    tuner->averageFramesCount = 64;
    RunFrames(100, 1 / 30.0f);
    EXPECT_EQ(tuner->deltaTimes.size(), 16u);
    // Reaching 1/30 this closely also shows that the divisor stayed at 16: dividing by 64 would
    // leave more than 0.002 s of the gap after 100 frames.
    EXPECT_NEAR(Time::fixedDeltaTime(), 1 / 30.0f, 1e-4f);
}

TEST_F(TunerTest, TheTunerAndItsStepOutliveTheScene) {
    Engine::SceneManager::Register("Next", [] {});
    RunFrames(100, 1 / 30.0f);
    // The new scene builds nothing, so the instance found afterwards can only be the tuner that
    // was carried over.
    Engine::SceneManager::LoadSceneNow("Next");
    EXPECT_EQ(FixedDeltaTimeTunner::Instance(), tuner);
    EXPECT_NEAR(Time::fixedDeltaTime(), 1 / 30.0f, 1e-4f);
}

class DisplayInitializerTest : public TestSupport::EngineTest {};

TEST_F(DisplayInitializerTest, EnablingSetsTheSleepTimeOutThenTheFrameRate) {
    using Display = Utils::DisplayInitializer;
    struct Case {
        Display::SleepMode mode;
        int custom;
        Display::FrameRate rate;
        int expectedTimeout, expectedRate;
    };
    // The custom time counts in Custom mode alone: the rows with 60 under another mode expect -1
    // for never sleeping and -2 for the system setting. A negative custom time reads as 0, and the
    // default frame rate is passed on as -1.
    const Case cases[] = {
        {Display::SleepMode::Custom, 60, Display::FrameRate::FPS_60, 60, 60},
        {Display::SleepMode::NeverSleep, 60, Display::FrameRate::Default, -1, -1},
        {Display::SleepMode::SystemSetting, 60, Display::FrameRate::FPS_30, -2, 30},
        {Display::SleepMode::Custom, 0, Display::FrameRate::FPS_120, 0, 120},
        {Display::SleepMode::Custom, -5, Display::FrameRate::FPS_50, 0, 50},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("display");
        // The object stays inactive until the fields are set, because enabling the component is
        // what applies them.
        object->SetActive(false);
        auto* display = object->AddComponent<Display>();
        display->sleepMode = c.mode;
        display->customSleepTimeout = c.custom;
        display->frameRate = c.rate;
        EXPECT_EQ(display->SleepTime(), c.expectedTimeout);
        object->SetActive(true);
        EXPECT_EQ(Engine::Screen::sleepTimeout(), c.expectedTimeout);
        EXPECT_EQ(Engine::Screen::targetFrameRate(), c.expectedRate);
        // Wiping the screen settings first means that the check below passes only if enabling
        // wrote them again.
        Engine::Screen::ResetToHeadless();
        display->SetEnabled(false);
        display->SetEnabled(true);  // every enable applies the settings again
        EXPECT_EQ(Engine::Screen::sleepTimeout(), c.expectedTimeout);
        // SleepTime already reads -5 as 0, while Validate corrects the stored field itself.
        display->Validate();
        EXPECT_GE(display->customSleepTimeout, 0);
    }
}

TEST_F(DisplayInitializerTest, ADescaledChildKeepsAWorldScaleOfOne) {
    GameObject* parent = GameObject::Create("parent");
    // The child has to take the inverse on each axis, a local scale of (0.5, 0.25, 2), for the
    // product to be 1.
    parent->transform().SetLocalScale({2, 4, 0.5f});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Utils::DescaledTransform>();
    Runtime::Frame(kFrameSeconds);
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-6f);
    EXPECT_NEAR(child->transform().lossyScale().y, 1, 1e-6f);
    EXPECT_NEAR(child->transform().lossyScale().z, 1, 1e-6f);

    // The inverse of 0 does not exist, so x keeps the 0.5 from the frame before, while y is worked
    // out anew as 1/2.
    parent->transform().SetLocalScale({0, 2, 1});
    Runtime::Frame(kFrameSeconds);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 0.5f) << "a zero axis has nothing to cancel";
    EXPECT_FLOAT_EQ(child->transform().localScale().y, 0.5f);

    GameObject* root = GameObject::Create("root");
    root->transform().SetLocalScale({3, 3, 3});
    root->AddComponent<Utils::DescaledTransform>();
    Runtime::Frame(kFrameSeconds);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 3) << "without a parent nothing changes";
}

}  // namespace
