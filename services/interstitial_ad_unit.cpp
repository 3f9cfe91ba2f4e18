/*
 * Carries advertisement events from the mediation provider to the frame loop. ShowInter registers
 * a listener that posts into a shared queue; Update drains that queue and passes the notices, in
 * turn, to OnInterstitialEvent, which logs them and reports an opening to analytics.
 */
#include "services/interstitial_ad_unit.h"

#include "services/ad_analytics.h"
#include "services/ad_log.h"
#include "services/ad_mediation.h"

namespace Services {

// A snapshot only: ShowInter asks the provider again, since readiness can change after this.
void InterstitialAdUnit::Awake() { isLoaded = AdMediation::Current().IsInterstitialReady(); }

void InterstitialAdUnit::ShowInter() {
    AdMediation& mediation = AdMediation::Current();
    if (!mediation.IsInterstitialReady()) {
        AdLog::Info("No interstitial is ready; nothing shown.");
        return;
    }
    // The listener goes in before the show: a provider that answers at once must not find the previous one.
    InterstitialEvents();
    AdLog::Info("Showing an interstitial.");
    mediation.ShowInterstitial();
}

void InterstitialAdUnit::InterstitialEvents() {
    // The listener is built from the shared queue, not from this component, so events wait there
    // until Update.
    AdMediation::Current().SetInterstitialListener(PostingAdListener(_events));
}

void InterstitialAdUnit::Update() {
    _events->TakeAll(_taken);
    for (const AdNotice& notice : _taken) OnInterstitialEvent(notice.event, notice.error);
}

void InterstitialAdUnit::OnInterstitialEvent(AdEvent event, const AdError& error) {
    AdLog::Info("InterstitialAdDelegate:" + AdEventName(event) + "\n" + error.text);
    switch (event) {
        case AdEvent::Error: AdLog::Warning("Interstital ad error, " + error.text); break;
        case AdEvent::Opened:
            AdAnalytics::Send({AdAction::Shown, AdType::Interstitial, "Interstitial_Show", "Interstitial_Video"});
            AdLog::Info("Interstital ad has been shown.");
            break;
        case AdEvent::Closed: AdLog::Info("Interstital ad has been closed."); break;
        // An interstitial grants nothing; the log line above the switch is the only trace.
        case AdEvent::RewardEarned: break;
    }
}

}  // namespace Services
