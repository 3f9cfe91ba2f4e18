// The main menu and the house ads' panel: the panel is fitted and a show asked for once a visit, kept closed while
// the coin bonus is offered, and closed when the search for a match starts.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "ui/cross_prom_controller.h"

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

}  // namespace
