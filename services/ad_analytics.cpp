#include "services/ad_analytics.h"

#include <utility>

#include "engine/platform/engine_context.h"
#include "services/ad_log.h"

namespace Services {
namespace {

AdAnalytics::Sink& Connected() {
    static AdAnalytics::Sink sink;
    return sink;
}

}  // namespace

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
    if (const Sink& sink = Connected()) sink(event);
}

void AdAnalytics::SetSink(Sink sink) {
    Engine::EngineContext::AddReset("ad analytics sink", [] { Connected() = nullptr; });
    Connected() = std::move(sink);
}

}  // namespace Services
