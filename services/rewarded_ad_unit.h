#pragma once
// RewardedAdUnit: the rewarded-video placement. A request records its reward type and shows a video when one is
// ready (nothing happens when none is); the video's reward event hands the benefit of that type to its receiver.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Services {

class RewardedAdUnit : public Engine::Component {
public:
    /// The reward type of the last request.
    std::string RewardType;
    /// Whether a video was ready when the component was made (informational).
    bool isLoaded = false;

    /// The first instance made (a later one takes over once it has been destroyed); nullptr when none exists.
    static RewardedAdUnit* Instance();

    void giftcoin() { ShowVideoAds("giftcoin"); }
    void run() { ShowVideoAds("run"); }
    void TwoxSpeed() { ShowVideoAds("2xspeed"); }
    void cleamskin() { ShowVideoAds("cleamskin"); }
    void dailycoin() { ShowVideoAds("dailycoin"); }
    void skin() { ShowVideoAds("skin"); }
    void skincoin() { ShowVideoAds("skincoin"); }
    void defult() { ShowVideoAds("defult"); }
    void ShowVideoAds(const std::string& rt);
    /// Registers the listener with the mediation service.
    void RewardedCallBack();
    /// Hands the benefit of RewardType to its receiver.
    void RewerdNew();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Services
