/*
 * Passes ad events to the program log and then to at most one connected service, which a
 * function-local static owns. Connect fills that slot, and Initialize and Send read it afresh on
 * each call. Nothing is queued, so a service connected later gets neither earlier events nor an
 * earlier Initialize.
 */
#include "services/ad_analytics.h"

#include <utility>

#include "engine/platform/engine_context.h"
#include "services/ad_log.h"

namespace Services {
namespace {

std::unique_ptr<AdAnalyticsService>& Connected() {
    static std::unique_ptr<AdAnalyticsService> service;
    return service;
}

}  // namespace

const char* AdAnalytics::ActionName(AdAction action) { return action == AdAction::Shown ? "shown" : "reward received"; }

const char* AdAnalytics::TypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "banner";
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded video";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

void AdAnalytics::Send(const AdAnalyticsEvent& event) {
    AdLog::Info(std::string("Ad event: ") + ActionName(event.action) + ", " + TypeName(event.type) + ", " +
                event.sdkName + ", " + event.placement);
    if (AdAnalyticsService* service = Connected().get()) service->Send(event);
}

void AdAnalytics::Initialize() {
    AdAnalyticsService* service = Connected().get();
    AdLog::Info(service ? "Starting the analytics service."
                        : "No analytics service is connected; ad events are only logged.");
    if (service) service->Initialize();
}

// Assigning destroys the service connected before, so callers must not keep pointers to it. The
// new one is not started here; that takes a call of Initialize.
void AdAnalytics::Connect(std::unique_ptr<AdAnalyticsService> service) {
    Engine::EngineContext::AddReset("ad analytics service", [] { Connected().reset(); });
    Connected() = std::move(service);
}

}  // namespace Services
