// The match timer's text, gauge and colour, and the half-time flag it raises once.
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "match/game_mode_controller.h"
#include "ui/timer.h"

namespace {

using UI::Gameplay::Timer;

// Rounding comes before the choice of format: 59.5 becomes 60 and reads "1:00", while 58.5 goes to
// the even 58. Likewise 0.5 gives "00" and 1.5 gives "02".
TEST(TimerTextTest, RoundsHalvesToEvenAndShowsMinutesFromSixty) {
    const std::pair<float, const char*> cases[] = {
        {59.5f, "1:00"}, {58.5f, "58"}, {9.4f, "09"}, {0, "00"},  {90, "1:30"},
        {60.4f, "1:00"}, {0.5f, "00"},  {1.5f, "02"}, {45, "45"}, {44.6f, "45"},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(Timer::FormatTimeLeft(left), text) << left;
}

// The text and the two images are added to the root before the timer is made, because its setup
// callback binds them from there.
class TimerTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        mode = Engine::GameObject::Create("mode")->AddComponent<Gameplay::GameModeController>();
        mode->modeTimerDuration = 90;
        counter = &root.Add<Engine::UI::Text>("Counter");
        fill = &root.Add<Engine::UI::Image>("Fill");
        tint = &root.Add<Engine::UI::Image>("TintBack");
        timer = MakeWidget<Timer>("Timer", [this](Timer& t) {
            t.BindElements(root);
            // The gradient runs from blue at 0 to red at 1, so the tint's red equals the elapsed
            // share and its blue the remainder.
            t.colors = {{{0, {0, 0, 1, 1}}, {1, {1, 0, 0, 1}}}};
            t.Init(*mode);
        });
    }
    Gameplay::GameModeController* mode = nullptr;
    Engine::UI::Text* counter = nullptr;
    Engine::UI::Image* fill = nullptr;
    Engine::UI::Image* tint = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, ShowsTheTimeTheElapsedShareAndItsColour) {
    struct Case {
        float left;
        const char* text;
        float fill;
    };
    // The fill is the elapsed share of 90 seconds: with 9.4 left it is 80.6 / 90, about 0.89556.
    const Case cases[] = {{90, "1:30", 0}, {45, "45", 0.5f}, {9.4f, "09", 0.89556f}, {0, "00", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        mode->TimeLeft = c.left;
        Frames(1);
        EXPECT_EQ(counter->text(), c.text);
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-4f);
        EXPECT_NEAR(tint->color.r, c.fill, 1e-4f);
        EXPECT_NEAR(tint->color.b, 1 - c.fill, 1e-4f);
    }
}

TEST_F(TimerTest, RaisesHalfTimeOnceAt45EvenWhenItReads45ForSeveralFrames) {
    mode->TimeLeft = 46;
    Frames(3);
    EXPECT_FALSE(Timer::IsHalfTime());
    mode->TimeLeft = 45.2f;
    Frames(1);
    EXPECT_TRUE(Timer::IsHalfTime());
    Timer::SetHalfTime(false);  // what the alarm does
    // These values all round to 45, so a timer that looked only at the displayed second would
    // raise the flag again after it was cleared.
    for (const float left : {45.1f, 45.0f, 44.8f, 44.6f}) {
        mode->TimeLeft = left;
        Frames(1);
        EXPECT_FALSE(Timer::IsHalfTime()) << left;
    }
    EXPECT_FALSE(timer->Once());
}

TEST_F(TimerTest, ANewTimerClearsTheFlagWhenItStarts) {
    // The flag is static, so a value left by an earlier timer would carry over to a new one unless
    // it is cleared.
    Timer::SetHalfTime(true);
    MakeWidget<Timer>("Timer2", [](Timer&) {});
    Frames(1);
    EXPECT_FALSE(Timer::IsHalfTime());
}

}  // namespace
