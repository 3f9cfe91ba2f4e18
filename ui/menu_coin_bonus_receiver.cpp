/*
 * Filters rewards by type and forwards a matching one to the menu on the same object; the type is
 * tested again on receipt, so other rewards leave the menu unchanged.
 */
#include "ui/menu_coin_bonus_receiver.h"

#include "engine/core/game_object.h"
#include "services/reward_types.h"
#include "ui/main_menu_screen.h"

namespace UI {

bool MenuCoinBonusReceiver::TakesReward(std::string_view rewardType) const {
    return rewardType == Services::kRewardDailyCoin;
}

void MenuCoinBonusReceiver::ReceiveReward(std::string_view rewardType) {
    if (!TakesReward(rewardType)) return;
    if (auto* menu = gameObject().GetComponent<Screens::MainMenuScreen>()) menu->WatchAdsCallback();
}

}  // namespace UI
