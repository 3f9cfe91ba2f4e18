#include "services/ad_manager.h"

#include "services/ad_log.h"
#include "services/banner_ad_unit.h"
#include "services/interstitial_ad_unit.h"
#include "services/rewarded_ad_unit.h"

namespace Services {
namespace {

template <class Unit>
Unit* FindOrAdd(Engine::GameObject& object) {
    if (Unit* unit = object.GetComponent<Unit>()) return unit;
    return object.AddComponent<Unit>();
}

}  // namespace

void AdManager::Awake() {
    if (!SingletonAwake()) return;
    Engine::GameObject& object = gameObject();
    Rewarded = FindOrAdd<RewardedAdUnit>(object);
    Inter = FindOrAdd<InterstitialAdUnit>(object);
    Banner = FindOrAdd<BannerAdUnit>(object);
}

void AdManager::OnDestroy() {
    Rewarded = nullptr;
    Banner = nullptr;
    Inter = nullptr;
    SingletonBehaviour::OnDestroy();
}

void AdManager::InterShow() {
    if (Inter) Inter->ShowInter();
}

void AdManager::Reward() {
    if (Rewarded) Rewarded->defult();
}

void AdManager::GameWinShowAds() {
    AdLog::Info("The after-win moment.");
    InterShow();
}

void AdManager::GameLoseShowAds() {
    AdLog::Info("The after-loss moment.");
    InterShow();
}

void AdManager::GameImposterShowAds() {
    AdLog::Info("The half-time moment.");
    InterShow();
}

}  // namespace Services
