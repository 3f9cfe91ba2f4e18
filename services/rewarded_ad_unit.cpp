#include "services/rewarded_ad_unit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "foundation/game_state.h"
#include "services/ad_analytics.h"
#include "services/ad_log.h"
#include "services/ad_mediation.h"
#include "services/reward_receiver.h"

namespace Services {
namespace {

/// The units that have woken in this run, in the order they did; destroyed ones read as none until they are pruned.
struct WokenRewardedUnits {
    std::vector<Engine::Ref<RewardedAdUnit>> units;
    bool operator==(const WokenRewardedUnits&) const = default;
};

std::vector<Engine::Ref<RewardedAdUnit>>& Woken() { return Brimlark::GameSlot<WokenRewardedUnits>().units; }

/// A unit that is gone, or whose object is being destroyed (that marks the object, not its components).
bool IsGone(const Engine::Ref<RewardedAdUnit>& unit) { return !unit || unit->gameObject().IsDestroying(); }

}  // namespace

RewardedAdUnit* RewardedAdUnit::Instance() {
    std::vector<Engine::Ref<RewardedAdUnit>>& units = Woken();
    std::erase_if(units, IsGone);
    return units.empty() ? nullptr : units.front().Get();
}

void RewardedAdUnit::Awake() {
    isLoaded = AdMediation::Current().IsRewardedReady();
    Woken().emplace_back(this);
}

void RewardedAdUnit::OnDestroy() {
    std::erase_if(Woken(), [this](const Engine::Ref<RewardedAdUnit>& unit) { return IsGone(unit) || unit == this; });
}

void RewardedAdUnit::ShowVideoAds(const std::string& rt) {
    RewardType = rt;
    AdMediation& mediation = AdMediation::Current();
    if (!mediation.IsRewardedReady()) {
        AdLog::Info("No rewarded video is ready for \"" + rt + "\"; nothing shown.");
        return;
    }
    // The listener goes in before the show: a provider that answers at once must not find the previous one.
    RewardedCallBack();
    AdLog::Info("Showing a rewarded video for \"" + rt + "\".");
    mediation.ShowRewarded();
}

void RewardedAdUnit::RewardedCallBack() { AdMediation::Current().SetRewardedListener(PostingAdListener(_events)); }

void RewardedAdUnit::Update() {
    _events->TakeAll(_taken);
    for (const AdNotice& notice : _taken) OnRewardedEvent(notice.event, notice.error);
}

void RewardedAdUnit::OnRewardedEvent(AdEvent event, const AdError& error) {
    AdLog::Info("RewardVideoDelegate:" + AdEventName(event) + "\n" + error.text);
    switch (event) {
        case AdEvent::Opened:
            AdAnalytics::Send({AdAction::Shown, AdType::RewardedVideo, "Rewarded_Show", "Rewarded_Video"});
            AdLog::Info("Reward video ad has shown successful.");
            break;
        case AdEvent::Closed: AdLog::Info("Reward video ad has been closed."); break;
        case AdEvent::RewardEarned:
            RewerdNew();
            AdLog::Info("Reward video ad reward, give rewards to the player.");
            break;
        case AdEvent::Error: AdLog::Warning("Reward video ad error, " + error.text); break;
    }
}

void RewardedAdUnit::RewerdNew() {
    // A copy: a receiver may ask for another video, which records a new RewardType.
    const std::string rewardType = RewardType;
    AdAnalytics::Send({AdAction::RewardReceived, AdType::RewardedVideo, rewardType, "Rewarded_Video"});
    if (rewardType == kRewardNone) {
        AdLog::Info("Hello");
        return;
    }
    if (!IsGrantingRewardType(rewardType)) {
        AdLog::Warning("The reward type \"" + rewardType + "\" is none of the game's; nothing granted.");
        return;
    }
    for (RewardReceiver* receiver : Engine::SceneManager::FindObjectsOfType<RewardReceiver>()) {
        if (!receiver->isActiveAndEnabled() || !receiver->TakesReward(rewardType)) continue;
        AdLog::Info("The reward \"" + rewardType + "\" goes to " + receiver->gameObject().name() + ".");
        receiver->ReceiveReward(rewardType);
        return;
    }
    AdLog::Info("No active receiver takes the reward \"" + rewardType + "\"; nothing granted.");
}

}  // namespace Services
