// Every benefit of a rewarded video, end to end through the game's own ad provider in the real scenes: the player
// asks where the game offers it (the menu's coin bonus and gift button, the skins screen, the ability button, the
// finish screen's skin offer), the card counts its five seconds down and closes, and the benefit is there; a video
// that grants nothing changes nothing; and a video whose screen was left before it rewarded grants nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/element.h"
#include "engine/ui/text.h"
#include "foundation/scenes_controller.h"
#include "match/crowd.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "profile/users.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "services/ad_manager.h"
#include "services/coin_balance.h"
#include "support/store_fixture.h"
#include "ui/ability_button.h"
#include "ui/ad_card.h"
#include "ui/built_in_ad_mediation.h"
#include "ui/coin_display.h"
#include "ui/finish_screen.h"
#include "ui/hud_marks.h"
#include "ui/main_menu_screen.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/skins_screen.h"
#include "ui/unwatched_run.h"
#include "ui/widget_object.h"

namespace {

using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;

class RewardedBenefitsTest : public TestSupport::StoreTest, protected TestSupport::SceneSteps {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        UI::CurrentUnwatchedRun() = {.adCardsCloseThemselves = true,
                                     .autoContinueAfterRealSeconds = 1.0f};  // nobody watches
        Engine::MainLoop::InstallHeadless();
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
        ASSERT_EQ(Scenes::InstallBuiltInAds(), "");
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) {
            if (message.find("[AdService]") != std::string_view::npos) adLog.emplace_back(message);
        });
    }
    void TearDown() override {
        Engine::Log::SetSink(previousSink);
        StoreTest::TearDown();
    }
    /// Asks for a video the player's way once no card is up, and lets it play to its end: true when a card came and
    /// went (the reward is handled in the frame after).
    static bool Watch(const std::function<void()>& ask) {
        if (!RunUntil([] { return UI::ShownAdCard() == nullptr; })) return false;
        ask();
        if (!UI::ShownAdCard()) return false;
        const bool closed = RunUntil([] { return UI::ShownAdCard() == nullptr; });
        Frames(2);
        return closed;
    }
    static const Data::Skins::Skin* LockedAdSkin(const Data::User& user, const Data::Skins::Skin* besides = nullptr) {
        for (const Data::Skins::Skin* skin : Data::Skins::Skins::Instance()->AllSkins())
            if (skin->isAdReward && !user.IsOwned(skin) && skin != besides) return skin;
        return nullptr;
    }
    bool AdLogged(const std::string& text) const {
        for (const std::string& line : adLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    Engine::Log::Sink previousSink;
    std::vector<std::string> adLog;
};

TEST_F(RewardedBenefitsTest, EachRewardTypeReachesItsReceiverThroughTheBuiltInProvider) {
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    ASSERT_TRUE(RunUntil([] {
        return Current<UI::Screens::MainMenuScreen>() && ScenesController::IsInstanced() &&
               !ScenesController::Instance()->IsLoading();
    }));
    Frames(30);
    UI::Screens::MainMenuScreen* menu = Current<UI::Screens::MainMenuScreen>();
    Data::User* user = Data::Users::Instance()->Local();
    ASSERT_NE(UI::ShownAdBanner(), nullptr) << "the banner shows 2 seconds after the start";

    // The menu: "dailycoin" shows the claim button, "giftcoin" pays 500 coins, "defult" grants nothing.
    ASSERT_NE(menu->Cleam, nullptr);
    menu->Cleam->SetActive(false);
    ASSERT_TRUE(Watch([&] { menu->WatchAdsDailycoin(); }));
    EXPECT_TRUE(menu->Cleam->active()) << "dailycoin";
    // No screen of the game places the coin display yet: it goes on the menu here as a screen would place it.
    Engine::UI::Element& bar = menu->View()->Add<Engine::UI::Element>("CoinBar");
    bar.Add<Engine::UI::Text>("CoinsText");
    auto* coins = UI::CreateWidget<UI::CoinDisplay>(menu->gameObject(), "Coins", bar);
    const int before = Services::CoinBalance::Stored();
    ASSERT_TRUE(Watch([&] { coins->WatchGift(); }));
    EXPECT_EQ(Services::CoinBalance::Stored(), before + 500) << "giftcoin";
    ASSERT_TRUE(Watch([] { Services::AdManager::Instance()->Reward(); }));
    EXPECT_TRUE(AdLogged("[AdService] Hello"));
    EXPECT_EQ(Services::CoinBalance::Stored(), before + 500) << "defult";

    // The skins screen: "skin" owns the selected skin, "skincoin" shows the coin bonus's claim button.
    menu->ShowSkins();
    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::SkinsScreen>() != nullptr; }));
    Frames(30);
    auto* skins = Current<UI::Screens::SkinsScreen>();
    const Data::Skins::Skin* adSkin = LockedAdSkin(*user);
    ASSERT_NE(adSkin, nullptr);
    skins->SetSelectedSkin(adSkin);
    ASSERT_TRUE(Watch([&] { skins->OnAd(); }));
    EXPECT_TRUE(user->IsOwned(adSkin)) << "skin";
    ASSERT_NE(skins->Cleam, nullptr);
    skins->Cleam->SetActive(false);
    ASSERT_TRUE(Watch([&] { skins->WatchAdsCleamCoin(); }));
    EXPECT_TRUE(skins->Cleam->active()) << "skincoin";

    // A video whose screen is left before it rewards grants nothing.
    const Data::Skins::Skin* another = LockedAdSkin(*user);
    ASSERT_NE(another, nullptr);
    skins->SetSelectedSkin(another);
    ASSERT_TRUE(Watch([&] {
        skins->OnAd();
        UI::ScreenController::GoBack();
    }));
    EXPECT_FALSE(user->IsOwned(another)) << "the skins screen was left during the video";
    EXPECT_TRUE(AdLogged("No active receiver takes the reward \"skin\"; nothing granted."));

    // The match: "run" fires the ability with a full charge, "2xspeed" too and withdraws its offer.
    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::MainMenuScreen>() != nullptr; }));
    Frames(30);
    menu = Current<UI::Screens::MainMenuScreen>();
    if (menu->CleamPenal) menu->CleamPenal->SetActive(false);
    auto* mode = Gameplay::GameModeController::Instance();
    mode->modeTimerDuration = 60;
    GameplayController* gameplay = GameplayController::Instance();
    gameplay->SetIsStarted(true);
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsStarted(); }));
    Frames(2);
    Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(
        *Gameplay::Units::UnitsController::Instance()->LocalPlayerUnit());
    auto* ability = Engine::SceneManager::FindObjectOfType<UI::Gameplay::AbilityButton>();
    ASSERT_NE(ability, nullptr);
    ASSERT_NE(ability->crowd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !ability->crowd->IsAbilityInUse(); }));
    ASSERT_TRUE(Watch([&] { ability->FastRunAds(); }));
    EXPECT_TRUE(ability->crowd->IsAbilityInUse()) << "run";
    // Past the half-time panel, which takes the ability button away while it is up (and whose Continue brings an
    // interstitial).
    ASSERT_TRUE(RunUntil([&] { return AdLogged("The half-time moment."); }));
    ASSERT_TRUE(RunUntil([&] { return !ability->crowd->IsAbilityInUse() && ability->isActiveAndEnabled(); }));
    ASSERT_TRUE(Watch([&] { ability->WatchTwoXAbility(); }));
    EXPECT_TRUE(ability->crowd->IsAbilityInUse()) << "2xspeed";
    ASSERT_NE(ability->T_XAbility, nullptr);
    EXPECT_FALSE(ability->T_XAbility->active()) << "2xspeed: its offer goes";

    // The finish screen: "cleamskin" owns and wears the offered skin.
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsFinished(); }));
    Frames(60);
    for (int i = 0; i < 10 && Current<UI::Screens::RewardPopup>(); ++i)
        Current<UI::Screens::RewardPopup>()->OnBackPressed();
    auto* finish = Engine::SceneManager::FindObjectOfType<UI::Screens::FinishScreen>();
    ASSERT_NE(finish, nullptr);
    const Data::Skins::Skin* offered = finish->OfferedSkin();
    ASSERT_NE(offered, nullptr);
    ASSERT_FALSE(user->IsOwned(offered));
    ASSERT_TRUE(Watch([&] { finish->WatchSkinCleam(); }));
    EXPECT_TRUE(user->IsOwned(offered)) << "cleamskin";
    EXPECT_EQ(user->Skin(), offered) << "cleamskin: worn";
}

}  // namespace
