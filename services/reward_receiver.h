#pragma once
// RewardReceiver: a component that takes the benefit of a rewarded video. A completed video's reward type goes to the
// first active receiver in the open scenes that takes that type (the ability button takes "run" and "2xspeed"), so a
// service hands a benefit back to the interface without knowing its classes.
#include <string_view>

#include "engine/core/component.h"

namespace Services {

class RewardReceiver : public Engine::Component {
public:
    /// Whether this receiver takes the benefit of `rewardType`.
    virtual bool TakesReward(std::string_view rewardType) const = 0;
    /// Grants the benefit of `rewardType` (only called when TakesReward answered true).
    virtual void ReceiveReward(std::string_view rewardType) = 0;
};

}  // namespace Services
