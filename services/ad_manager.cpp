/*
 * Turns moments of the game into ad requests by persistent counters. Awake loads the counts and
 * finds or adds the three placements on the manager's own object; each moment then goes through
 * CountMoment, which stores the new count and picks the rewarded or the interstitial turn.
 */
#include "services/ad_manager.h"

#include "engine/core/player_prefs.h"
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

void Store(const char* key, int value) {
    Engine::PlayerPrefs::SetInt(key, value);
    Engine::PlayerPrefs::Save();
}

}  // namespace

void AdManager::Awake() {
    LoadCounters();
    // A duplicate stops here, before it would add placements of its own.
    if (!SingletonAwake()) return;
    Engine::GameObject& object = gameObject();
    Rewarded = FindOrAdd<RewardedAdUnit>(object);
    Inter = FindOrAdd<InterstitialAdUnit>(object);
    Banner = FindOrAdd<BannerAdUnit>(object);
}

void AdManager::OnDestroy() {
    // Once cleared, the null checks in InterShow and Reward turn late calls into no-ops.
    Rewarded = nullptr;
    Banner = nullptr;
    Inter = nullptr;
    SingletonBehaviour::OnDestroy();
}

void AdManager::LoadCounters() {
    gamewinadcount = Engine::PlayerPrefs::GetInt(kWinCountKey, 0);
    gameloseadcount = Engine::PlayerPrefs::GetInt(kLoseCountKey, 0);
    gameimposteradcount = Engine::PlayerPrefs::GetInt(kImposterCountKey, 0);
}

void AdManager::InterShow() {
    if (Inter) Inter->ShowInter();
}

void AdManager::Reward() {
    if (Rewarded) Rewarded->defult();
}

void AdManager::CountMoment(int& counter, const char* key, int threshold) {
    ++counter;
    // Stored before the ad is requested, so a run that ends during the ad still keeps the moment.
    // With threshold 3, a stored 3 becomes 4 at the next moment and gets the rewarded turn again.
    Store(key, counter);
    // At the threshold or past it: a stored count beyond it (written by an older build, or edited) would otherwise
    // never come back to the rewarded turn.
    if (counter >= threshold) {
        if (RewardedAdUnit* rewarded = RewardedAdUnit::Instance()) rewarded->defult();
        // Restarts even when no rewarded unit exists, so that turn is used up without an ad.
        counter = 0;
        Store(key, counter);
    } else {
        InterShow();
    }
}

void AdManager::GameWinShowAds() {
    AdLog::Info("The after-win moment.");
    CountMoment(gamewinadcount, kWinCountKey, kWinThreshold);
}

void AdManager::GameLoseShowAds() {
    AdLog::Info("The after-loss moment.");
    CountMoment(gameloseadcount, kLoseCountKey, kLoseThreshold);
}

void AdManager::GameImposterShowAds() {
    AdLog::Info("The half-time moment.");
    CountMoment(gameimposteradcount, kImposterCountKey, kImposterThreshold);
}

}  // namespace Services
