#pragma once
// AdManager: the advertising placements' one manager; it survives scene loads. It decides which moments of the game
// get an interstitial or a rewarded video. Its three placements live on its own object (made there when missing), so
// they live exactly as long as the manager and its references to them never outlive them.
#include "foundation/singleton_behaviour.h"

namespace Services {

class BannerAdUnit;
class InterstitialAdUnit;
class RewardedAdUnit;

class AdManager : public Brimlark::SingletonBehaviour<AdManager> {
public:
    /// The placements on the manager's object; none before Awake and after the manager is destroyed.
    RewardedAdUnit* Rewarded = nullptr;
    BannerAdUnit* Banner = nullptr;
    InterstitialAdUnit* Inter = nullptr;

    /// Shows an interstitial through Inter (when one is ready).
    void InterShow();
    /// Asks Rewarded for a video that grants nothing ("defult").
    void Reward();
    /// The moment after a won match (the finish screen's button).
    void GameWinShowAds();
    /// The moment after a lost match.
    void GameLoseShowAds();
    /// The half-time moment (the alarm panel's Continue).
    void GameImposterShowAds();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Services
