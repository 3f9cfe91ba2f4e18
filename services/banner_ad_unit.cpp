/*
 * Drives the banner from two queues and one routine. Awake gives the mediation service listeners
 * tied to the shared queues and then starts the service; Update empties the queues, and a
 * successful initialisation notice starts the routine that polls for a ready banner. The routine
 * ends after one show, so another banner needs a new ShowBanner call.
 */
#include "services/banner_ad_unit.h"

#include "services/ad_analytics.h"
#include "services/ad_log.h"

namespace Services {

void BannerAdUnit::Awake() {
    isLoaded = AdMediation::Current().IsBannerReady();
    // The listeners go in before the start, so a result reported during Initialize already has a
    // queue to land in.
    SetDelegates();
    InitializeSdk();
}

void BannerAdUnit::SetDelegates() {
    AdMediation& mediation = AdMediation::Current();
    mediation.SetInitializationListener(PostingInitializationListener(_initialization));
    mediation.SetBannerListener(PostingAdListener(_events));
}

void BannerAdUnit::InitializeSdk() {
    AdLog::Info("Starting the ad service.");
    AdMediation::Current().Initialize();
}

void BannerAdUnit::ShowBanner() {
    if (_routine.IsRunning()) return;
    _routine = StartCoroutine(BannerRoutine());
}

void BannerAdUnit::HideBanner() {
    // The routine is stopped first, since one still waiting could otherwise show a banner after
    // the dismissal.
    StopCoroutine(_routine);
    AdLog::Info("Hiding the banner.");
    AdMediation::Current().DismissBanner();
}

Engine::Routine BannerAdUnit::BannerRoutine() {
    while (true) {
        co_await Engine::Wait::Seconds(kRetrySeconds);
        // Looked at after the wait, so a flag set during those seconds still counts; it ends the
        // routine, and clearing the flag later does not restart it.
        if (isBannerShown) co_return;
        AdMediation& mediation = AdMediation::Current();
        if (mediation.IsBannerReady()) {
            AdLog::Info("Showing the banner.");
            mediation.ShowBanner(kAlignment, kOffsetX, kOffsetY);
            co_return;
        }
    }
}

void BannerAdUnit::Update() {
    // Initialisation notices go first, so in a frame that holds both kinds the start is handled
    // before any banner event.
    _initialization->TakeAll(_takenInitialization);
    for (const InitializationNotice& notice : _takenInitialization) OnInitialized(notice.success, notice.error);
    _events->TakeAll(_taken);
    for (const AdNotice& notice : _taken) OnBannerEvent(notice.event, notice.error);
}

void BannerAdUnit::OnInitialized(bool success, const AdError& error) {
    AdLog::Info(std::string("InitializeDelegate, success:") + (success ? "True" : "False") + ", error: \n" +
                error.text);
    if (success) ShowBanner();
}

void BannerAdUnit::OnBannerEvent(AdEvent event, const AdError& error) {
    AdLog::Info("BannerdDelegate:" + AdEventName(event) + "\n" + error.text);
    switch (event) {
        case AdEvent::Error: AdLog::Warning("Banner ad error, " + error.text); break;
        case AdEvent::Opened:
            AdLog::Info("Banner ad has been shown.");
            AdAnalytics::Send({AdAction::Shown, AdType::Banner, "Banner_Show", "Banner_Ads"});
            break;
        case AdEvent::Closed: AdLog::Info("Banner ad has been closed."); break;
        case AdEvent::RewardEarned: break;
    }
}

}  // namespace Services
