#pragma once
// AdManager: the advertising placements' one manager; it survives scene loads. It decides which moments of the game
// get an interstitial or a rewarded video: each kind of moment has a counter, stored in the preferences so that the
// pattern carries on across launches, and every moment counts (also one whose advertisement is not ready). When a
// counter reaches its threshold the moment gets a rewarded video that grants nothing ("defult") and the counter
// starts again from 0; every other moment gets an interstitial:
//
//   after a win (threshold 2):   interstitial, video, interstitial, video, ...
//   after a loss (threshold 3):  interstitial, interstitial, video, ...
//   at half time (threshold 4):  interstitial, interstitial, interstitial, video, ...
//
// Its three placements live on its own object (made there when missing), so they live exactly as long as the manager
// and its references to them never outlive them.
#include "foundation/singleton_behaviour.h"

namespace Services {

class BannerAdUnit;
class InterstitialAdUnit;
class RewardedAdUnit;

class AdManager : public Brimlark::SingletonBehaviour<AdManager> {
public:
    /// The stored preferences of the three counters (int, 0 when missing).
    static constexpr const char* kWinCountKey = "gamewinadcount";
    static constexpr const char* kLoseCountKey = "gameloseadcount";
    static constexpr const char* kImposterCountKey = "gameimposteradcount";
    /// The moment whose count reaches this gets the rewarded video.
    static constexpr int kWinThreshold = 2;
    static constexpr int kLoseThreshold = 3;
    static constexpr int kImposterThreshold = 4;

    /// The placements on the manager's object; none before Awake and after the manager is destroyed.
    RewardedAdUnit* Rewarded = nullptr;
    BannerAdUnit* Banner = nullptr;
    InterstitialAdUnit* Inter = nullptr;

    /// The counters as loaded at Awake and kept since (each is stored whenever it changes).
    int gamewinadcount = 0;
    int gameloseadcount = 0;
    int gameimposteradcount = 0;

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

    /// Loads the counters; a copy made while an instance exists loads them too before its object goes.
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadCounters();
    /// Counts one moment on `counter` (stored under `key`): at `threshold` the rewarded turn, else an interstitial.
    void CountMoment(int& counter, const char* key, int threshold);
};

}  // namespace Services
