// A caller's mistake at the engine's boundary: a Debug or sanitizer build stops with the message, a Release build logs
// it and answers what the contract says (the object keeps its layer; a child past the end is none; the time settings
// stay as they were).
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/contract.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using namespace Engine;

// Each broken call is tested along one of two paths, picked at run time by ContractsStop(): a
// death test, or a plain call followed by a look at the log and the unchanged state.
class ContractTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The threadsafe style runs the test binary again for each death test instead of carrying
        // on from a bare fork, which matters if the process has other threads. The child therefore
        // repeats the test body up to the statement that must die.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ContractTest, ALayerOutside0To31IsRefusedAndTheObjectKeepsItsLayer) {
    // -1 and 32 are the nearest values on either side of the valid range.
    for (const int bad : {-1, 32, 1000}) {
        GameObject* object = GameObject::Create("walker");
        // A layer other than 0 shows that a refused call keeps the old value and does not fall
        // back to 0.
        object->SetLayer(3);
        if (ContractsStop()) {
            EXPECT_DEATH(object->SetLayer(bad), "a layer is 0..31") << bad;
        } else {
            object->SetLayer(bad);
            EXPECT_EQ(object->layer(), 3) << bad;
            EXPECT_TRUE(Logged("GameObject::SetLayer: a layer is 0..31")) << bad;
        }
    }
    // The upper edge is taken in both kinds of build, so the range includes 31.
    GameObject* object = GameObject::Create("walker");
    object->SetLayer(31);
    EXPECT_EQ(object->layer(), 31);
}

TEST_F(ContractTest, AChildIndexPastTheChildrenAnswersNone) {
    GameObject* parent = GameObject::Create("street");
    GameObject* child = GameObject::Create("house", &parent->transform());
    EXPECT_EQ(parent->transform().GetChild(0), &child->transform());
    // With one child, 1 is the first index past the end and -1 lies just before the start.
    for (const int bad : {-1, 1, 7}) {
        if (ContractsStop()) {
            EXPECT_DEATH(parent->transform().GetChild(bad), "past the children of \"street\"") << bad;
        } else {
            EXPECT_EQ(parent->transform().GetChild(bad), nullptr) << bad;
            EXPECT_TRUE(Logged("Transform::GetChild: the index is past the children of \"street\"")) << bad;
        }
    }
}

/// Clock settings unlike the defaults, so a setting that stays is told apart from one put back to its default.
void SetKnownTime() {
    Time::SetTimeScale(0.5f);
    // The step goes in before the cap, since the cap is held to at least one physics step; 0.25
    // clears 0.03.
    Time::SetFixedDeltaTime(0.03f);
    Time::SetMaximumDeltaTime(0.25f);
}

TEST_F(ContractTest, ABrokenTimeSettingIsRefusedAndTheSettingStays) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* call;
        // Held as a function so that the call runs only when the loop invokes it, inside the death
        // test's child or directly.
        std::function<void()> broken;
        const char* message;
    };
    // The cap of 0.02 is broken only in relation to the step of 0.03 from SetKnownTime; the other
    // values are refused on their own.
    const Case cases[] = {
        {"SetTimeScale(-1)", [] { Time::SetTimeScale(-1); },
         "Time::SetTimeScale: the scale must be finite and 0 or more"},
        {"SetTimeScale(NaN)", [=] { Time::SetTimeScale(kNaN); }, "Time::SetTimeScale: the scale must be finite"},
        {"SetTimeScale(inf)", [=] { Time::SetTimeScale(kInfinity); }, "Time::SetTimeScale: the scale must be finite"},
        {"SetFixedDeltaTime(0)", [] { Time::SetFixedDeltaTime(0); },
         "Time::SetFixedDeltaTime: a physics step must be finite and at least 0.0001 s"},
        {"SetFixedDeltaTime(-0.02)", [] { Time::SetFixedDeltaTime(-0.02f); },
         "Time::SetFixedDeltaTime: a physics step must be finite"},
        {"SetFixedDeltaTime(inf)", [=] { Time::SetFixedDeltaTime(kInfinity); },
         "Time::SetFixedDeltaTime: a physics step must be finite"},
        {"SetMaximumDeltaTime(below the step)", [] { Time::SetMaximumDeltaTime(0.02f); },
         "Time::SetMaximumDeltaTime: the cap of a frame must be at least one physics step"},
        {"SetMaximumDeltaTime(NaN)", [=] { Time::SetMaximumDeltaTime(kNaN); },
         "Time::SetMaximumDeltaTime: the cap of a frame must be at least one physics step"},
    };
    for (const Case& c : cases) {
        SetKnownTime();
        // Several cases expect the same text, so the log is emptied to make sure that a match
        // comes from this call.
        logLines.clear();
        if (ContractsStop()) {
            EXPECT_DEATH(c.broken(), c.message) << c.call;
            // The call died in a child process, so this one has no log line or setting to check.
            continue;
        }
        c.broken();
        EXPECT_TRUE(Logged(c.message)) << c.call;
        // All three settings are read, so a refusal that disturbed a neighbouring one would show
        // too.
        EXPECT_EQ(Time::timeScale(), 0.5f) << c.call;
        EXPECT_EQ(Time::fixedDeltaTime(), 0.03f) << c.call;
        EXPECT_EQ(Time::maximumDeltaTime(), 0.25f) << c.call;
    }
}

TEST_F(ContractTest, TheEdgesOfTheTimeContractsAreTaken) {
    struct Case {
        const char* call;
        std::function<void()> set;
        std::function<float()> read;
        float expected;
    };
    // Each value sits exactly on its limit: a step equal to the minimum and a cap equal to the
    // 0.03 step are both accepted. Infinity is valid for the cap alone; the scale and the step
    // refuse it.
    const Case cases[] = {
        {"SetTimeScale(0)", [] { Time::SetTimeScale(0); }, Time::timeScale, 0},
        {"SetFixedDeltaTime(minimum)", [] { Time::SetFixedDeltaTime(Time::kMinimumFixedDeltaTime); },
         Time::fixedDeltaTime, Time::kMinimumFixedDeltaTime},
        {"SetMaximumDeltaTime(the step)", [] { Time::SetMaximumDeltaTime(0.03f); }, Time::maximumDeltaTime, 0.03f},
        {"SetMaximumDeltaTime(inf): no cap", [] { Time::SetMaximumDeltaTime(std::numeric_limits<float>::infinity()); },
         Time::maximumDeltaTime, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SetKnownTime();
        logLines.clear();
        c.set();
        EXPECT_EQ(c.read(), c.expected) << c.call;
        // An accepted value must also leave the log empty, which tells it from one that is stored
        // with a complaint.
        EXPECT_TRUE(logLines.empty()) << c.call << ": " << (logLines.empty() ? "" : logLines.front());
    }
}

}  // namespace
