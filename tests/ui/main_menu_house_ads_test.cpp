// The main menu and the house ads' panel: the panel is fitted and a show asked for once a visit, kept closed while
// the coin bonus is offered, and closed when the search for a match starts or the skins or the options open, which
// bring it back when they close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "menu_fixture.h"
#include "ui/cross_prom_controller.h"
#include "ui/graphic.h"
#include "ui/options_popup.h"
#include "ui/skins_screen.h"

namespace {

using UI::CrossPromController;

class MainMenuHouseAdsTest : public TestSupport::MenuTest {};

TEST_F(MainMenuHouseAdsTest, APanelIsAskedForOnceAVisitAndNeverWhileTheCoinBonusIsUp) {
    CrossPromController* panel = CrossPromController::Instance();
    UI::Screens::MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const bool bonusUp = menu->CleamPenal && menu->CleamPenal->active();
    if (bonusUp) {
        EXPECT_FALSE(menu->IsCrossPromoAvilable);
        menu->CleamPenal->SetActive(false);
        Frames(1);
    }
    EXPECT_TRUE(menu->IsCrossPromoAvilable);
    ASSERT_TRUE(panel->ShowScheduled());
    EXPECT_EQ(panel->m_AdObject->rect.sizeDelta, glm::vec2(300, 350));
    EXPECT_EQ(panel->m_AdObject->rect.rotation, -15);
    // Asked for once: a later frame leaves the scheduled show alone.
    const int delay = panel->ScheduledDelay();
    panel->DisableCrossProm();
    panel->m_Disabled = false;
    Frames(5);
    EXPECT_FALSE(panel->ShowScheduled());
    // The bonus panel up on a visit: the house-ad panel stays closed, frame after frame.
    menu->IsCrossPromoAvilable = false;
    menu->CleamPenal->SetActive(true);
    panel->m_AdObject->SetActive(true);
    Frames(3);
    EXPECT_FALSE(panel->Showing());
    EXPECT_FALSE(menu->IsCrossPromoAvilable);
    EXPECT_GE(delay, 180);
}

TEST_F(MainMenuHouseAdsTest, StartingTheSearchClosesThePanel) {
    CrossPromController* panel = CrossPromController::Instance();
    UI::Screens::MainMenuScreen* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    panel->m_AdObject->SetActive(true);
    menu->SearchingPlayer();
    EXPECT_FALSE(panel->Showing());
}

TEST_F(MainMenuHouseAdsTest, TheSkinsAndTheOptionsCloseThePanelAndLeavingThemBringsItBack) {
    struct Case {
        std::string page;
        const char* closeButton;
    };
    const std::vector<Case> cases = {{"skins", "BackButton"}, {"options", "CloseButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Restart();
        UI::ScreenClasses::Register<UI::Screens::SkinsScreen>();  // as the game's start-up does
        UI::RegisterScreenTemplates();
        CrossPromController* panel = CrossPromController::Instance();
        panel->m_DisableAutoAdShow = true;  // closing schedules nothing by itself: only the pages do
        UI::Screens::MainMenuScreen* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        menu->CleamPenal->SetActive(false);
        Frames(1);
        panel->DisableCrossProm();  // the visit's show is cancelled, and the panel is up
        panel->m_Disabled = false;
        panel->m_AdObject->SetActive(true);
        ASSERT_TRUE(panel->Showing());

        UI::AbstractScreen* page = nullptr;
        if (c.page == "skins") {
            menu->ShowSkins();
            Frames(30);
            page = Current<UI::Screens::SkinsScreen>();
        } else {
            menu->ShowOptions();
            Frames(30);
            page = Current<UI::Screens::OptionsPopup>();
        }
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(panel->Showing()) << "the page closes the panel";
        EXPECT_FALSE(panel->ShowScheduled());

        auto* close = UI::FindElement<Engine::UI::Button>(*page->View(), c.closeButton);
        ASSERT_NE(close, nullptr);
        Engine::UI::PointerData tap;
        close->OnPointerDown(tap);
        close->OnPointerUp(tap, true);
        Frames(30);
        EXPECT_EQ(Current<UI::Screens::MainMenuScreen>(), menu);
        EXPECT_TRUE(panel->ShowScheduled()) << "back on the menu, a show of the panel is asked for again";
    }
}

}  // namespace
