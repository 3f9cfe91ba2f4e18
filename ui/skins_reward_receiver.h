#pragma once
// SkinsRewardReceiver: takes the skins screen's rewarded videos while the screen is open (its object is active only
// then): "skin" owns the previewed skin, "skincoin" offers the coin bonus's claim.
#include <string_view>

#include "engine/core/object.h"
#include "services/reward_receiver.h"

namespace UI::Screens {

class SkinsScreen;

class SkinsRewardReceiver : public Services::RewardReceiver {
public:
    Engine::Ref<SkinsScreen> screen;

    bool TakesReward(std::string_view rewardType) const override;
    void ReceiveReward(std::string_view rewardType) override;
};

}  // namespace UI::Screens
