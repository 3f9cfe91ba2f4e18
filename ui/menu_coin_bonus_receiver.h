#pragma once
// MenuCoinBonusReceiver: takes the benefit of a "dailycoin" video for the main menu on its object: the menu's coin
// bonus can then be claimed.
#include "services/reward_receiver.h"

namespace UI {

class MenuCoinBonusReceiver : public Services::RewardReceiver {
public:
    bool TakesReward(std::string_view rewardType) const override;
    void ReceiveReward(std::string_view rewardType) override;
};

}  // namespace UI
