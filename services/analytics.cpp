#include "services/analytics.h"

#include <utility>

#include "foundation/game_state.h"
#include "services/analytics_file_provider.h"

namespace Services {
namespace {

/// The analytics service of this run.
struct AnalyticsState {
    std::unique_ptr<AnalyticsService> provider;
    bool initialized = false;          // Initialize was called this run
    bool providerInitialized = false;  // the provider has started its session
    bool allowed = false;              // the player agreed to collection
    bool operator==(const AnalyticsState&) const = default;
};

AnalyticsState& Shared() { return Brimlark::GameSlot<AnalyticsState>(); }

// The provider starts its session once the run is initialised and collection is allowed, whichever comes last.
bool Ready() {
    AnalyticsState& state = Shared();
    if (!state.initialized || !state.allowed) return false;
    if (!state.providerInitialized) {
        state.providerInitialized = true;
        Analytics::Current().Initialize();
    }
    return true;
}

// The placements' ad events, handed on.
class AdEventsToAnalytics : public AdAnalyticsService {
public:
    void Initialize() override { Analytics::Initialize(); }
    void Send(const AdAnalyticsEvent& event) override {
        Analytics::AdEvent(event.action, event.type, event.sdkName, event.placement);
    }
};

}  // namespace

void Analytics::ConnectAdEvents() { AdAnalytics::Connect(std::make_unique<AdEventsToAnalytics>()); }

void Analytics::Initialize() {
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
    Shared().allowed = allowed;
    Ready();
}

bool Analytics::CollectionAllowed() { return Shared().allowed; }

void Analytics::Install(std::unique_ptr<AnalyticsService> provider) {
    AnalyticsState& state = Shared();
    state.provider = std::move(provider);
    state.providerInitialized = false;
    Ready();
}

AnalyticsService& Analytics::Current() {
    AnalyticsState& state = Shared();
    if (!state.provider) state.provider = std::make_unique<AnalyticsFileProvider>();
    return *state.provider;
}

}  // namespace Services
