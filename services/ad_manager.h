#pragma once
// AdManager: the advertising placements' one manager; it survives scene loads. It decides which moments of the game
// get an interstitial or a rewarded video and keeps its counters in the stored preferences.
#include "foundation/singleton_behaviour.h"

namespace Services {

class BannerAdUnit;
class InterstitialAdUnit;
class RewardedAdUnit;

class AdManager : public Brimlark::SingletonBehaviour<AdManager> {
public:
    RewardedAdUnit* Rewarded = nullptr;
    BannerAdUnit* Banner = nullptr;
    InterstitialAdUnit* Inter = nullptr;

    void InterShow();
    void Reward();
    void GameWinShowAds();
    void GameLoseShowAds();
    /// The half-time moment (the alarm panel's Continue).
    void GameImposterShowAds();

    void Awake() override;
};

}  // namespace Services
