/*
 * Writes each ad event to the program log, then hands it to the one connected service. That
 * service is owned by a slot of the game state, looked up afresh on each call, so an event sent
 * before Connect is logged but not kept for later delivery.
 */
#include "services/ad_analytics.h"

#include <utility>

#include "foundation/game_state.h"
#include "services/ad_log.h"

namespace Services {
namespace {

/// The analytics service the ad events of this run go to; none until one is connected.
struct ConnectedAdAnalytics {
    std::unique_ptr<AdAnalyticsService> service;
    bool operator==(const ConnectedAdAnalytics&) const = default;
};

std::unique_ptr<AdAnalyticsService>& Connected() { return Brimlark::GameSlot<ConnectedAdAnalytics>().service; }

}  // namespace

// Every value but Shown reads as "reward received", so a new AdAction needs its own branch here.
const char* AdAnalytics::ActionName(AdAction action) { return action == AdAction::Shown ? "shown" : "reward received"; }

const char* AdAnalytics::TypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "banner";
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded video";
    }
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

// Move assignment destroys the service held before. The new one is not started here; that takes a
// later Initialize.
void AdAnalytics::Connect(std::unique_ptr<AdAnalyticsService> service) { Connected() = std::move(service); }

}  // namespace Services
