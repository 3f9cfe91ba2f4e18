/*
 * Maps a reward's type name to the skins screen's method that handles it, and accepts one only
 * while the referenced screen exists.
 */
#include "ui/skins_reward_receiver.h"

#include "services/reward_types.h"
#include "ui/skins_screen.h"

namespace UI::Screens {

bool SkinsRewardReceiver::TakesReward(std::string_view rewardType) const {
    return screen && (rewardType == Services::kRewardSkin || rewardType == Services::kRewardSkinCoin);
}

void SkinsRewardReceiver::ReceiveReward(std::string_view rewardType) {
    SkinsScreen* target = screen.Get();
    // Read again here, as the screen may have gone since TakesReward answered.
    if (!target) return;
    if (rewardType == Services::kRewardSkin)
        target->OnAdComplete();
    else if (rewardType == Services::kRewardSkinCoin)
        target->WatchVideoCallback();
}

}  // namespace UI::Screens
