#pragma once
// The analytics service as the game uses it: initialised once per run, then design events (a name and a number) and
// ad events (what happened to which kind of advertisement: the placements hand them to services/ad_analytics.h, which
// the program's start connects here with ConnectAdEvents). Callers go through Analytics, on the main thread:
//
//   Services::Analytics::DesignEvent("Game_Win", wins);
//   Services::Analytics::AdEvent(Services::AdAction::Shown, Services::AdType::Interstitial, "Interstitial_Show",
//                                "Interstitial_Video");
//
// Nothing reaches the provider before Initialize or while the player has not agreed to collection (the consent answer
// stored as 1): such events are dropped without a message. The provider in use writes one JSON line per event to the
// data folder (analytics_file_provider.h); tests install their own.
#include <memory>
#include <string>

#include "services/ad_analytics.h"

namespace Services {

/// A back-end of the analytics service. Called only by Analytics, on the main thread, after Initialize.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// The start of a session (once per run, before any event).
    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& name, float value) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) = 0;
};

class Analytics {
public:
    /// Initialises the service for this run (the starter component calls it; later calls do nothing). When the
    /// player has not agreed yet, the provider is initialised at the moment they do.
    static void Initialize();
    static bool IsInitialized();
    /// A design event ("Game_Win", "Game_Lose", "ShopBackAds") with its value.
    static void DesignEvent(const std::string& name, float value);
    /// An ad event: action, ad type, the SDK text and the placement.
    static void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);

    /// Connects the placements' ad events (AdAnalytics) to this service for the run: their start is Initialize, each
    /// event an AdEvent. The program's start calls it after the engine's reset (which disconnects it).
    static void ConnectAdEvents();

    /// Whether events may be collected: false until the player's consent answer is 1 (the consent service sets it
    /// when it reads or records the answer).
    static void SetCollectionAllowed(bool allowed);
    static bool CollectionAllowed();

    /// Installs a provider (tests install fakes); nullptr goes back to the file provider. The engine's reset goes back
    /// to it too, uninitialised and with collection not allowed.
    static void Install(std::unique_ptr<AnalyticsService> provider);
    /// The provider in use.
    static AnalyticsService& Current();
};

}  // namespace Services
