#pragma once
// AdAnalytics: the ad events the placements send to the analytics service: an action, the kind of advertisement, a
// name text and a placement text ("shown, interstitial, Interstitial_Show, Interstitial_Video"). Every event is
// written to the program log; the analytics service connects to the one hook, SetSink, to receive them too.
#include <functional>
#include <string>

namespace Services {

enum class AdAction { Shown, RewardReceived };
enum class AdType { Banner, Interstitial, RewardedVideo };

struct AdAnalyticsEvent {
    AdAction action = AdAction::Shown;
    AdType type = AdType::Banner;
    std::string sdkName;
    std::string placement;
};

class AdAnalytics {
public:
    using Sink = std::function<void(const AdAnalyticsEvent&)>;

    /// Logs the event and hands it to the sink, if one is connected. Main thread.
    static void Send(const AdAnalyticsEvent& event);
    /// Connects the analytics service (empty: none). The engine's reset disconnects it.
    static void SetSink(Sink sink);
    /// "shown", "reward received"; "banner", "interstitial", "rewarded video".
    static const char* ActionName(AdAction action);
    static const char* TypeName(AdType type);
};

}  // namespace Services
