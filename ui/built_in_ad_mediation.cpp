/*
 * Implements the advertisement provider with simulated loads and the game's own banner and cards.
 * A show passes through Begin, which checks the kind's load and starts the next one; on success a
 * game object is created whose component draws the advertisement, and events return through the
 * shared Listeners. What is on the screen is not remembered here but looked up in the scene each
 * time. Fill draws and skin choices share one generator, so for a given seed the order of calls
 * decides the results.
 */
#include "ui/built_in_ad_mediation.h"

#include <array>
#include <random>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "profile/skins.h"
#include "ui/ad_banner_strip.h"
#include "ui/ad_card.h"

namespace UI {
namespace {

using Services::AdError;
using Services::AdEvent;
using Services::AdKind;

/// The listeners the game registered; a card holds them weakly, so one that outlives its provider calls nothing.
struct Listeners {
    Services::AdListener banner, interstitial, rewarded;

    void Send(AdKind kind, AdEvent event, const AdError& error = {}) const {
        const Services::AdListener& listener = kind == AdKind::Banner         ? banner
                                               : kind == AdKind::Interstitial ? interstitial
                                                                              : rewarded;
        // A kind without a listener drops its events silently.
        if (listener) listener(event, error);
    }
};

class BuiltInAdMediation final : public Services::AdMediation {
public:
    explicit BuiltInAdMediation(const Services::BuiltInAdsSettings& settings)
        : _settings(settings), _fills(settings.fillSeed) {
        // Loads begin at construction, not at Initialize, so their waiting time already runs while
        // the game starts up.
        for (const AdKind kind : Services::kAdKinds) StartLoad(kind);
    }
    ~BuiltInAdMediation() override {
        // Whatever is on the screen goes with the provider; its listeners are not called any more.
        _listeners.reset();
        if (AdCard* card = ShownAdCard()) Engine::GameObject::Destroy(&card->gameObject());
        if (AdBannerStrip* banner = ShownAdBanner()) Engine::GameObject::Destroy(&banner->gameObject());
    }

    void SetInitializationListener(Services::InitializationListener listener) override {
        _initialization = std::move(listener);
    }
    void Initialize() override {
        // The answer is given before Initialize returns, so the listener has to be set first;
        // without one the outcome is not reported. The off switch takes precedence over a
        // configured error.
        if (!_initialization) return;
        if (!_settings.enabled)
            _initialization(false, {"the built-in ads are switched off (enabled is false in ads.json)"});
        else if (!_settings.initializeError.empty())
            _initialization(false, {_settings.initializeError});
        else
            _initialization(true, {});
    }

    void SetBannerListener(Services::AdListener listener) override { _listeners->banner = std::move(listener); }
    bool IsBannerReady() override { return IsLoaded(AdKind::Banner); }
    void ShowBanner(int alignment, int offsetX, int offsetY) override {
        // A second show while a strip is up does nothing: no event, no new placement, and the load
        // is kept.
        if (ShownAdBanner()) return;
        if (!Begin(AdKind::Banner)) return;
        const AdCard::Promotion promotion = DrawPromotion();
        Engine::GameObject* object = Engine::GameObject::Create(AdBannerStrip::kBannerName);
        Engine::GameObject::DontDestroyOnLoad(object);
        object->AddComponent<AdBannerStrip>(alignment, offsetX, offsetY, promotion.skinName, promotion.color);
        // The strip has no way to report, so the provider sends its Opened and Closed; a card
        // sends its own.
        _listeners->Send(AdKind::Banner, AdEvent::Opened);
    }
    void DismissBanner() override {
        AdBannerStrip* banner = ShownAdBanner();
        if (!banner) return;
        // Destroyed before Closed is sent, so ShownAdBanner no longer returns this strip and a
        // listener may show the next one straight away.
        Engine::GameObject::Destroy(&banner->gameObject());
        _listeners->Send(AdKind::Banner, AdEvent::Closed);
    }

    void SetInterstitialListener(Services::AdListener listener) override {
        _listeners->interstitial = std::move(listener);
    }
    // The card check comes first, so asking while a card is up does not touch the load.
    bool IsInterstitialReady() override { return !ShownAdCard() && IsLoaded(AdKind::Interstitial); }
    void ShowInterstitial() override { ShowCard(AdKind::Interstitial, AdCard::Kind::Interstitial); }

    void SetRewardedListener(Services::AdListener listener) override { _listeners->rewarded = std::move(listener); }
    bool IsRewardedReady() override { return !ShownAdCard() && IsLoaded(AdKind::Rewarded); }
    void ShowRewarded() override { ShowCard(AdKind::Rewarded, AdCard::Kind::RewardedVideo); }

private:
    // One simulated load: when it ends, in unscaled time, and whether it will bring an
    // advertisement, which is settled when it starts.
    struct Load {
        double endsAt = 0;
        bool fills = false;
    };

    // The kind is used as an index, so its values must stay within 0 to 2, the size of _loads.
    Load& LoadOf(AdKind kind) { return _loads[static_cast<size_t>(kind)]; }

    void StartLoad(AdKind kind) {
        std::uniform_real_distribution<float> draw(0, 1);
        // The draw lies from 0 up to but not including 1, so a rate of 1 always fills, 0 never
        // does, and 0.25 fills about one load in four. With loadSeconds at 0 the load has ended as
        // soon as it starts.
        LoadOf(kind) = {Engine::Time::unscaledTime() + _settings.loadSeconds, draw(_fills) < _settings.FillRate(kind)};
    }
    /// Whether a load has ended with an advertisement; a load that ended empty starts again.
    bool IsLoaded(AdKind kind) {
        if (!_settings.enabled) return false;
        const Load& load = LoadOf(kind);
        if (Engine::Time::unscaledTime() < load.endsAt) return false;
        if (load.fills) return true;
        // The question itself restarts an empty load; no timer does. With 2-second loads, one that
        // ended empty at second 2 and is first asked about at second 10 runs again until 12. This
        // call still answers false, even if the new load ends at once.
        StartLoad(kind);
        return false;
    }
    /// The common start of a show: false (and an error event) when nothing is loaded or the settings fail shows;
    /// either way the next load starts.
    bool Begin(AdKind kind) {
        // Read before StartLoad overwrites the load. A show that comes too early also starts over:
        // with 2-second loads and 1 second to go, the wait is 2 seconds again.
        const bool loaded = IsLoaded(kind);
        const std::string& failure = _settings.ShowError(kind);
        StartLoad(kind);
        if (!loaded) {
            _listeners->Send(kind, AdEvent::Error, {std::string("no ") + Services::AdKindName(kind) + " is loaded"});
            return false;
        }
        if (!failure.empty()) {
            _listeners->Send(kind, AdEvent::Error, {failure});
            return false;
        }
        return true;
    }
    void ShowCard(AdKind kind, AdCard::Kind look) {
        // Refused before Begin, so the load stays available for a later show.
        if (ShownAdCard()) {
            _listeners->Send(kind, AdEvent::Error, {"another advertisement is on the screen"});
            return;
        }
        if (!Begin(kind)) return;
        Engine::GameObject* object = Engine::GameObject::Create(AdCard::kCardName);
        Engine::GameObject::DontDestroyOnLoad(object);
        object->AddComponent<AdCard>(look, DrawPromotion(),
                                     [weak = std::weak_ptr<Listeners>(_listeners), kind](AdEvent event) {
                                         // The locked pointer keeps the listeners alive until the
                                         // call returns, even if a listener destroys the provider.
                                         if (const auto listeners = weak.lock()) listeners->Send(kind, event);
                                     });
    }
    AdCard::Promotion DrawPromotion() {
        const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
        // Guards the range below, where size() - 1 would wrap around for an empty list. The
        // fallback takes no draw from the generator.
        if (!skins || skins->AllSkins().empty()) return {"crowd", {1, 0.8f, 0.2f, 1}};
        std::uniform_int_distribution<size_t> pick(0, skins->AllSkins().size() - 1);
        // Uses the generator of the fill draws, so each skin picked shifts the fill results that
        // follow.
        const Data::Skins::Skin* skin = skins->AllSkins()[pick(_fills)];
        return {skin->Name(), skin->Color()};
    }

    Services::BuiltInAdsSettings _settings;
    std::mt19937 _fills;
    std::array<Load, 3> _loads{};
    Services::InitializationListener _initialization;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
};

}  // namespace

std::unique_ptr<Services::AdMediation> MakeBuiltInAdMediation(const Services::BuiltInAdsSettings& settings) {
    return std::make_unique<BuiltInAdMediation>(settings);
}

AdCard* ShownAdCard() {
    // An object marked for destruction can still turn up in the search; skipping it lets a new
    // card open right after the old one closes.
    for (AdCard* card : Engine::SceneManager::FindObjectsOfType<AdCard>())
        if (!card->gameObject().IsDestroying()) return card;
    return nullptr;
}

AdBannerStrip* ShownAdBanner() {
    for (AdBannerStrip* banner : Engine::SceneManager::FindObjectsOfType<AdBannerStrip>())
        if (!banner->gameObject().IsDestroying()) return banner;
    return nullptr;
}

}  // namespace UI
