// The match screen's OpenandCloseAd closes the menu's cross-promotion panel when the match begins, and never makes a
// panel of its own when house ads are off (no database address: no controller).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "support/engine_fixture.h"
#include "ui/cross_prom_controller.h"
#include "ui/open_and_close_ad.h"

namespace {

class OpenandCloseAdTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(OpenandCloseAdTest, WithHouseAdsOffNothingIsMade) {
    auto* ad = Engine::GameObject::Create("GameplayScreen")->AddComponent<UI::OpenandCloseAd>();
    Engine::Runtime::Frame(1.0f / 60);  // Start
    ad->CrossPromoShowAds();
    EXPECT_FALSE(UI::CrossPromController::IsInstanced());
}

}  // namespace
