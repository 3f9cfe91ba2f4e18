#pragma once
// The ad mediation service as the game uses it: initialisation, a banner, interstitials and rewarded videos, each with
// a ready check and a listener. A provider implements it; the game's wrappers (BannerAdUnit, InterstitialAdUnit,
// RewardedAdUnit) are its only callers, always on the main thread. A provider may call a listener from any thread: the
// wrappers queue what their listeners receive and handle it on the main thread between frames (AdEventQueue).
#include <functional>
#include <memory>
#include <string>

namespace Services {

/// The codes of a listener's events.
enum class AdEvent : int {
    Error = -1,
    Opened = 1001,  ///< shown
    Closed = 1002,
    RewardEarned = 2001,  ///< the only trigger of a rewarded video's benefit
};
/// "Error", "Opened", "Closed", "RewardEarned".
std::string AdEventName(AdEvent event);

/// What comes with an event: empty text when nothing went wrong.
struct AdError {
    std::string text;
};

using AdListener = std::function<void(AdEvent, const AdError&)>;
using InitializationListener = std::function<void(bool success, const AdError&)>;

/// Banner alignment flags (combined: bottom | horizontal centre = 34).
inline constexpr int kAlignBottom = 32;
inline constexpr int kAlignHorizontalCenter = 2;

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual void SetInitializationListener(InitializationListener listener) = 0;
    virtual void Initialize() = 0;
    virtual void SetBannerListener(AdListener listener) = 0;
    virtual bool IsBannerReady() = 0;
    virtual void ShowBanner(int alignment, int offsetX, int offsetY) = 0;
    virtual void DismissBanner() = 0;
    virtual void SetInterstitialListener(AdListener listener) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void SetRewardedListener(AdListener listener) = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void ShowRewarded() = 0;

    /// The provider in use (a never-ready one until another is installed). Main thread.
    static AdMediation& Current();
    /// Installs a provider (tests install fakes); nullptr goes back to the never-ready one. The engine's reset goes
    /// back to it too. Main thread; the old provider is destroyed here, and stops calling listeners in its destructor.
    static void Install(std::unique_ptr<AdMediation> provider);
};

/// A provider with nothing to show: every ready check answers false and every show does nothing.
std::unique_ptr<AdMediation> MakeNeverReadyMediation();

}  // namespace Services
