#include "services/analytics.h"

#include <utility>

#include "engine/platform/engine_context.h"
#include "services/analytics_file_provider.h"

namespace Services {
namespace {

struct State {
    std::unique_ptr<AnalyticsService> provider;
    bool initialized = false;          // Initialize was called this run
    bool providerInitialized = false;  // the provider has started its session
    bool allowed = false;              // the player agreed to collection
};

State& Shared() {
    static State state;
    return state;
}

void RegisterReset() {
    Engine::EngineContext::AddReset("analytics", [] { Shared() = State{}; });
}

// The provider starts its session once the run is initialised and collection is allowed, whichever comes last.
bool Ready() {
    State& state = Shared();
    if (!state.initialized || !state.allowed) return false;
    if (!state.providerInitialized) {
        state.providerInitialized = true;
        Analytics::Current().Initialize();
    }
    return true;
}

}  // namespace

std::string_view AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Undefined: return "undefined";
        case AdAction::Clicked: return "clicked";
        case AdAction::Shown: return "shown";
        case AdAction::FailedToShow: return "failed_to_show";
        case AdAction::RewardReceived: return "reward_received";
        case AdAction::Requested: return "requested";
        case AdAction::Loaded: return "loaded";
    }
    return "undefined";
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Undefined: return "undefined";
        case AdType::Video: return "video";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Playable: return "playable";
        case AdType::Interstitial: return "interstitial";
        case AdType::OfferWall: return "offer_wall";
        case AdType::Banner: return "banner";
    }
    return "undefined";
}

void Analytics::Initialize() {
    RegisterReset();
    Shared().initialized = true;
    Ready();
}

bool Analytics::IsInitialized() { return Shared().initialized; }

void Analytics::DesignEvent(const std::string& name, float value) {
    if (Ready()) Current().DesignEvent(name, value);
}

void Analytics::AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) {
    if (Ready()) Current().AdEvent(action, type, sdkName, placement);
}

void Analytics::SetCollectionAllowed(bool allowed) {
    RegisterReset();
    Shared().allowed = allowed;
    Ready();
}

bool Analytics::CollectionAllowed() { return Shared().allowed; }

void Analytics::Install(std::unique_ptr<AnalyticsService> provider) {
    RegisterReset();
    State& state = Shared();
    state.provider = std::move(provider);
    state.providerInitialized = false;
    Ready();
}

AnalyticsService& Analytics::Current() {
    State& state = Shared();
    if (!state.provider) {
        RegisterReset();
        state.provider = std::make_unique<AnalyticsFileProvider>();
    }
    return *state.provider;
}

}  // namespace Services
