// The kill feed: a kill by the local player opens the popup naming the taken player in their colour; other
// statistics, and kills without a unit, open nothing; the popup closes itself after two seconds of game time, which
// at the half-time slow motion are forty seconds of real time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/localizator.h"
#include "hud_fixture.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "profile/users.h"
#include "ui/hud_controller.h"
#include "ui/hud_screens.h"
#include "ui/kill_popup.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"
#include "ui/screen_files.h"

namespace {

using Data::Statistics::UserStat;
using UI::Screens::KillPopup;

// Logs statistics for the local user and looks at which screen the controller then shows. The
// fixture wires the chain that carries a kill to the popup: a screen controller with no first
// screen, the HUD controller initialised with the gameplay, and a one-unit bot crowd with a known
// name and skin to be the victim. The tests read the result back through the controller's current
// screen, and advance frames to see the popup go.
class KillPopupTest : public TestSupport::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Brimlark::Localizator::SetDeviceLanguageSource([] { return Brimlark::LanguageCode::English; });
        UI::RegisterHUDScreens();
        UI::RegisterScreenTemplates();
        Engine::GameObject* object = Engine::GameObject::Create("ScreenController");
        // The controller is added while its object is inactive, so FirstScreen is already empty
        // when the object is switched on. Otherwise a first screen could be up before a test logs
        // anything.
        object->SetActive(false);
        controller = object->AddComponent<UI::ScreenController>();
        controller->FirstScreen.clear();
        object->SetActive(true);
        hud = UI::HUDController::Instance();
        hud->Init(*gameplay);
        victimCrowd = AddBotCrowd("pirate");
        victim = Fill(*victimCrowd, 1);
        skin = Data::Skins::Skins::Instance()->FindByName("Sky");
        // A fatal failure here makes GoogleTest skip the test body, so Expected() does not run
        // with a null skin.
        ASSERT_NE(skin, nullptr);
        victimCrowd->Player()->User->SetSkin(skin);
    }
    void TearDown() override {
        Brimlark::Localizator::SetDeviceLanguageSource({});
        HudTest::TearDown();
    }
    static Data::Statistics::UserStatistics& LocalStatistics() {
        return Data::Users::Instance()->Local()->Statistics();
    }
    // Null both when no screen is current and when the current one is of another class, so the
    // tests can use it as "no popup is up".
    KillPopup* Popup() const { return dynamic_cast<KillPopup*>(controller->CurrentScreen()); }
    // Builds the text independently of the popup. Each channel is scaled from 0..1 to 0..255,
    // rounded and written as two capital hex digits: 0.5 gives 127.5, then 128, then "80". The
    // buffer holds the six digits and the terminating zero.
    std::string Expected() const {
        const glm::vec4 c = skin->Color();
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        return std::string("You absorbed <color=#") + hex + ">pirate</color>";
    }

    UI::ScreenController* controller = nullptr;
    UI::HUDController* hud = nullptr;
    Crowd* victimCrowd = nullptr;
    Unit* victim = nullptr;
    const Data::Skins::Skin* skin = nullptr;
};

TEST_F(KillPopupTest, ALocalKillNamesTheTakenPlayerInTheirColour) {
    EXPECT_EQ(hud->localUser, Data::Users::Instance()->Local());
    LocalStatistics().Log(UserStat::Kill, 1, victim);
    KillPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->message, nullptr);
    EXPECT_EQ(popup->message->text(), Expected());
    // The static helper must give the same text as the popup that was opened through the event.
    EXPECT_EQ(KillPopup::MessageFor(*victim->Player()), Expected());
}

TEST_F(KillPopupTest, OtherStatisticsAndKillsWithoutAUnitOpenNothing) {
    const struct {
        UserStat type;
        bool withUnit;
    } cases[] = {{UserStat::Kill, false}, {UserStat::MobTaken, true}, {UserStat::MobSteal, true}};
    // The first case has the right statistic but no unit, the other two have a unit but the wrong
    // statistic, so each condition is tested alone.
    for (const auto& c : cases) {
        LocalStatistics().Log(c.type, 1, c.withUnit ? victim : nullptr);
        EXPECT_EQ(Popup(), nullptr) << static_cast<int>(c.type);
    }
}

TEST_F(KillPopupTest, ThePopupClosesAfterTwoSecondsOfGameTime) {
    struct Case {
        const char* what;
        float timeScale;
        int framesOpen;  // frames of 1/60 s real time it is still open after
        int framesClosed;
    };
    // At normal speed 115 frames are 1.92 s and 125 are 2.08 s. At scale 0.05 two game seconds
    // take 2 / 0.05 = 40 real seconds, so 39 s (1.95 game seconds) is still open and 41 s (2.05)
    // is closed.
    const Case cases[] = {{"normal speed", 1, 115, 125}, {"half-time slow motion: 40 s", 0.05f, 60 * 39, 60 * 41}};
    // Over a full screen, as during a match: closing goes back to it.
    UI::ScreenController::Show<UI::Screens::MainMenuScreen>();
    Frames(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Time::SetTimeScale(c.timeScale);
        LocalStatistics().Log(UserStat::Kill, 1, victim);
        ASSERT_NE(Popup(), nullptr);
        Frames(c.framesOpen);
        EXPECT_NE(Popup(), nullptr);
        // Only the difference is advanced, as framesClosed counts from the opening: 125 - 115 = 10
        // more frames in the first case.
        Frames(c.framesClosed - c.framesOpen);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_NE(dynamic_cast<UI::Screens::MainMenuScreen*>(controller->CurrentScreen()), nullptr);
        // The scale is global, so it goes back to 1 before the second of frames that separates
        // this case from the next.
        Engine::Time::SetTimeScale(1);
        Frames(60);
    }
}

}  // namespace
