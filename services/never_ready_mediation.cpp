// The provider in use while no real one is installed: nothing is ever ready, so every request of the game silently
// does nothing, as on a device without a connection.
#include "services/ad_mediation.h"

namespace Services {
namespace {

class NeverReadyMediation final : public AdMediation {
public:
    void SetInitializationListener(InitializationListener /*listener*/) override {}
    void Initialize() override {}
    void SetBannerListener(AdListener /*listener*/) override {}
    bool IsBannerReady() override { return false; }
    void ShowBanner(int /*alignment*/, int /*offsetX*/, int /*offsetY*/) override {}
    void DismissBanner() override {}
    void SetInterstitialListener(AdListener /*listener*/) override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    void SetRewardedListener(AdListener /*listener*/) override {}
    bool IsRewardedReady() override { return false; }
    void ShowRewarded() override {}
};

}  // namespace

std::unique_ptr<AdMediation> MakeNeverReadyMediation() { return std::make_unique<NeverReadyMediation>(); }

}  // namespace Services
