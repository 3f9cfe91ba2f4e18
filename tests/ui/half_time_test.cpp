// The half-time alarm: raised once at 45 s left, the ability button hidden and the panel up with its button disabled,
// 1.2 s later the button enabled and the match slowed to 0.05 until Continue; pressed by the program after one
// second of real time when nobody can press it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "hud_fixture.h"
#include "match/game_mode_controller.h"
#include "ui/hud_marks.h"
#include "ui/imposter_screen.h"
#include "ui/timer.h"
#include "ui/unwatched_run.h"

namespace {

using UI::Gameplay::HUDMarks;
using UI::Gameplay::Timer;

class HalfTimeTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        mode = Engine::GameObject::Create("mode")->AddComponent<Gameplay::GameModeController>();
        mode->TimeLeft = 50;
        MakeWidget<Timer>("Timer", [this](Timer& t) { t.Init(*mode); });
        panel = &root.Add<Engine::UI::Image>("ImposterPanel");
        continueButton = &panel->Add<Engine::UI::Button>("ContinueButton");
        abilityButton = Engine::GameObject::Create("AbilityButton");
        marks = MakeWidget<HUDMarks>("HUDMarks", [this](HUDMarks& m) {
            m.BindElements(root);
            m.ImposterPanel = panel;
            m.imposterButton = continueButton;
            m.AbilityButton = Engine::Ref<Engine::GameObject>(abilityButton);
        });
        Frames(1);
    }
    /// Frames of 1/60 s of real time until 45 s are left, then `frames` more reading 45.
    void ReachHalfTime(int frames) {
        mode->TimeLeft = 45;
        Frames(frames);
    }

    Gameplay::GameModeController* mode = nullptr;
    Engine::UI::Image* panel = nullptr;
    Engine::UI::Button* continueButton = nullptr;
    Engine::GameObject* abilityButton = nullptr;
    HUDMarks* marks = nullptr;
};

TEST_F(HalfTimeTest, TheAlarmRaisesThePanelSlowsTheMatchAndContinueUndoesIt) {
    EXPECT_FALSE(panel->active());
    ReachHalfTime(5);
    EXPECT_TRUE(panel->active());
    EXPECT_FALSE(continueButton->interactable);
    EXPECT_FALSE(abilityButton->activeSelf());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);

    Frames(70);  // 1.25 s of scaled time since the alarm
    EXPECT_TRUE(continueButton->interactable);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.05f);
    Frames(600);  // nobody presses: it waits
    EXPECT_TRUE(panel->active());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.05f);

    Click(*continueButton);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_FALSE(panel->active());
    EXPECT_TRUE(abilityButton->activeSelf());

    // Still 45 s on the clock for a while: no second alarm.
    Frames(30);
    EXPECT_FALSE(panel->active());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(HalfTimeTest, WithNobodyToPressContinueIsPressedAfterOneSecondOfRealTime) {
    UI::CurrentUnwatchedRun().autoContinueAfterRealSeconds = 1.0f;
    ReachHalfTime(1);
    int scaledFrames = 0;  // until the button is enabled and the match slowed: 1.2 s of scaled time
    while (Engine::Time::timeScale() == 1 && scaledFrames < 200) {
        Frames(1);
        ++scaledFrames;
    }
    EXPECT_NEAR(scaledFrames, 72, 1);
    ASSERT_TRUE(continueButton->interactable);
    Frames(58);
    EXPECT_TRUE(panel->active());
    Frames(3);
    EXPECT_FALSE(panel->active());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(abilityButton->activeSelf());
}

TEST_F(HalfTimeTest, APanelThatGoesAwayWithItsScreenGivesTheMatchItsSpeedBack) {
    ReachHalfTime(1);
    Frames(80);
    ASSERT_FLOAT_EQ(Engine::Time::timeScale(), 0.05f);
    marks->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

}  // namespace

namespace {

TEST_F(HalfTimeTest, TheAlarmLightBlinksWhileTheMatchIsSlowedAndIsWholeAfterContinue) {
    auto& alarm = panel->Add<Engine::UI::Image>("Alarm");
    auto* light = Engine::GameObject::Create("ImposterScreen")->AddComponent<UI::Gameplay::ImposterScreen>();
    light->BindElements(*panel);
    marks->imposterScreen = light;

    ReachHalfTime(5);
    EXPECT_FALSE(light->Blinking) << "the light waits for the slow motion";
    Frames(70);
    ASSERT_FLOAT_EQ(Engine::Time::timeScale(), 0.05f);
    EXPECT_TRUE(light->Blinking);
    float lowest = 1;
    for (int i = 0; i < 60; ++i) {  // one second of real time: a pulse and a half
        Frames(1);
        lowest = std::min(lowest, alarm.color.a);
    }
    EXPECT_LT(lowest, 0.5f) << "the light dims and comes back on real time, while the match crawls";

    Click(*continueButton);
    Frames(1);
    EXPECT_FALSE(light->Blinking);
    EXPECT_FLOAT_EQ(alarm.color.a, 1);
}

}  // namespace
