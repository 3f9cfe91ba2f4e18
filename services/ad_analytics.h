#pragma once
// AdAnalytics: the ad events the placements send to the analytics service: an action, the kind of advertisement, a
// name text and a placement text ("shown, interstitial, Interstitial_Show, Interstitial_Video"). Every event is
// written to the program log; the analytics service plugs in at the one hook, Connect, to be started by MyScript
// and to receive the events too.
#include <memory>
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

/// What the analytics service offers the ads: a start, and the events.
class AdAnalyticsService {
public:
    virtual ~AdAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void Send(const AdAnalyticsEvent& event) = 0;
};

class AdAnalytics {
public:
    /// Logs the event and hands it to the connected service, if any. Main thread.
    static void Send(const AdAnalyticsEvent& event);
    /// Starts the connected service (MyScript, once per run); logged.
    static void Initialize();
    /// Connects the analytics service (nullptr: none). The engine's reset disconnects it.
    static void Connect(std::unique_ptr<AdAnalyticsService> service);
    /// "shown", "reward received"; "banner", "interstitial", "rewarded video".
    static const char* ActionName(AdAction action);
    static const char* TypeName(AdType type);
};

}  // namespace Services
