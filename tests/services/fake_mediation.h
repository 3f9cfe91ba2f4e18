#pragma once
// A mediation provider for tests: each kind of advertisement is ready or not as the test says, every call the game
// makes is recorded, and the test plays the provider's side by calling the registered listeners (from any thread).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "services/ad_mediation.h"

namespace TestSupport {

class FakeMediation : public Services::AdMediation {
public:
    bool bannerReady = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    /// When set, a rewarded show calls the listener at once with Opened and RewardEarned, as a provider may.
    bool rewardOnShow = false;
    /// Every call of the game, in order: "Initialize", "SetRewardedListener", "ShowBanner(34,10,10)", ...
    std::vector<std::string> calls;

    /// Installs a new fake as the current provider and returns it; the engine's reset removes it.
    static FakeMediation& InstallNew() {
        auto fake = std::make_unique<FakeMediation>();
        FakeMediation& installed = *fake;
        Install(std::move(fake));
        return installed;
    }

    /// The recorded calls that show something.
    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        for (const std::string& call : calls)
            if (call.starts_with("Show")) shows.push_back(call);
        return shows;
    }

    void SetInitializationListener(Services::InitializationListener listener) override {
        calls.emplace_back("SetInitializationListener");
        initialization = std::move(listener);
    }
    void Initialize() override { calls.emplace_back("Initialize"); }
    void SetBannerListener(Services::AdListener listener) override {
        calls.emplace_back("SetBannerListener");
        banner = std::move(listener);
    }
    bool IsBannerReady() override { return bannerReady; }
    void ShowBanner(int alignment, int offsetX, int offsetY) override {
        calls.push_back(Engine::Str("ShowBanner(", alignment, ",", offsetX, ",", offsetY, ")"));
    }
    void DismissBanner() override { calls.emplace_back("DismissBanner"); }
    void SetInterstitialListener(Services::AdListener listener) override {
        calls.emplace_back("SetInterstitialListener");
        interstitial = std::move(listener);
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    void SetRewardedListener(Services::AdListener listener) override {
        calls.emplace_back("SetRewardedListener");
        rewarded = std::move(listener);
    }
    bool IsRewardedReady() override { return rewardedReady; }
    void ShowRewarded() override {
        calls.emplace_back("ShowRewarded");
        if (rewardOnShow && rewarded) {
            rewarded(Services::AdEvent::Opened, {});
            rewarded(Services::AdEvent::RewardEarned, {});
        }
    }

    /// The listeners last registered (empty functions until then).
    Services::InitializationListener initialization;
    Services::AdListener banner, interstitial, rewarded;
};

}  // namespace TestSupport
