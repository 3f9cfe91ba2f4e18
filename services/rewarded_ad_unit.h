#pragma once
// RewardedAdUnit: the rewarded-video placement. A request records its reward type and shows a video when one is
// ready (nothing happens when none is); the video's reward event hands the benefit of that type to the first active
// RewardReceiver in the open scenes that takes it. Only the latest request's type is remembered: a second request
// before the first video rewards replaces it. The listener's calls are handled in Update, on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ad_event_queue.h"
#include "services/reward_types.h"

namespace Services {

class RewardedAdUnit : public Engine::Component {
public:
    /// The reward type of the last request.
    std::string RewardType;
    /// Whether a video was ready when the component was made (informational).
    bool isLoaded = false;

    /// The first instance made (a later one takes over once it has been destroyed); nullptr when none exists.
    static RewardedAdUnit* Instance();

    void giftcoin() { ShowVideoAds(kRewardGiftCoin); }
    void run() { ShowVideoAds(kRewardRun); }
    void TwoxSpeed() { ShowVideoAds(kRewardTwoxSpeed); }
    void cleamskin() { ShowVideoAds(kRewardCleamSkin); }
    void dailycoin() { ShowVideoAds(kRewardDailyCoin); }
    void skin() { ShowVideoAds(kRewardSkin); }
    void skincoin() { ShowVideoAds(kRewardSkinCoin); }
    void defult() { ShowVideoAds(kRewardNone); }
    /// Records `rt` as RewardType; when a video is ready, registers the listener and shows it.
    void ShowVideoAds(const std::string& rt);
    /// Registers the listener with the mediation service (replacing the one registered before).
    void RewardedCallBack();
    /// Hands the benefit of RewardType to its receiver; "defult" grants nothing and logs "Hello".
    void RewerdNew();

    void Awake() override;
    /// Handles the listener's calls received since the last frame.
    void Update() override;
    void OnDestroy() override;

private:
    void OnRewardedEvent(AdEvent event, const AdError& error);

    std::shared_ptr<AdEventQueue<AdNotice>> _events = std::make_shared<AdEventQueue<AdNotice>>();
    std::vector<AdNotice> _taken;
};

}  // namespace Services
