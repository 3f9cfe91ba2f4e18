// One reset brings every engine subsystem back to a fresh program's state and runs the game's registered resets once
// each, after the scenes are emptied; the frame pacing follows the target frame rate and the window's vsync.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/frame_pacing.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

namespace {

using namespace Engine;

class EngineContextTest : public TestSupport::EngineTest {};

class Marker : public Component {};

class DestroyWatch : public Component {
public:
    std::vector<std::string>* order = nullptr;
    void OnDestroy() override { order->push_back("object destroyed"); }
};

TEST_F(EngineContextTest, OneResetLeavesEverySubsystemAsAFreshProgramHasIt) {
    Random::ResetState();
    const uint32_t firstDraw = Random::NextUInt();
    Random::InitState(99);
    Templates::Register("Test/Thing", [](Transform*) { return GameObject::Create("thing"); });
    GameObject::Create("left over")->AddComponent<Marker>();
    Screen::SetSize(10, 20);
    Screen::SetTargetFrameRate(30);
    Physics2D::IgnoreLayerCollision(0, 0);
    Runtime::Advance(1);
    ASSERT_GT(Time::frameCount(), 0);

    EngineContext::Reset();

    EXPECT_EQ(Random::NextUInt(), firstDraw) << "the generator is back at its unseeded state";
    EXPECT_FALSE(Templates::Exists("Test/Thing"));
    EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(Screen::width(), Screen::kHeadlessWidth);
    EXPECT_EQ(Screen::height(), Screen::kHeadlessHeight);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(EngineContextTest, GameResetsRunOnceEachAfterTheObjectsAreGone) {
    static std::vector<std::string> order;
    order.clear();
    EngineContext::AddReset("test: first", [] { order.push_back("first"); });
    EngineContext::AddReset("test: second", [] { order.push_back("second"); });
    EngineContext::AddReset("test: first", [] { order.push_back("first again"); });  // a name counts once
    GameObject::Create("watched")->AddComponent<DestroyWatch>()->order = &order;

    EngineContext::Reset();

    EXPECT_EQ(order, (std::vector<std::string>{"object destroyed", "first", "second"}));
    EXPECT_NE(EngineContext::RegisteredResets().find("test: first, test: second"), std::string::npos);
}

TEST(FramePacingTest, TheTargetRateOrTheRefreshOrSixtyAFrameHoldsTheLoop) {
    struct Case {
        int target;
        bool vsync;
        double seconds;
    };
    const Case cases[] = {
        {-1, true, 0.0},        // the refresh paces the frames
        {-1, false, 1.0 / 60},  // no vsync: held to 60
        {0, false, 1.0 / 60},   // not a rate: as -1
        {30, true, 1.0 / 30},   // a target is honoured with or without vsync
        {120, false, 1.0 / 120},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePacing::MinimumFrameSeconds(c.target, c.vsync), c.seconds)
            << "target " << c.target << ", vsync " << c.vsync;
}

}  // namespace
