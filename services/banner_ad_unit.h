#pragma once
// BannerAdUnit: the banner at the bottom of the screen. Made, it registers its listeners and starts the mediation
// service; once the service reports a successful start, the banner routine waits 2 seconds of game time and shows a
// banner at the bottom centre with offsets 10, 10 if one is ready, else waits another 2 seconds and looks again. The
// listeners' calls are handled in Update, on the main thread.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/ad_event_queue.h"
#include "services/ad_mediation.h"

namespace Services {

class BannerAdUnit : public Engine::Component {
public:
    /// Bottom | horizontal centre: 34.
    static constexpr int kAlignment = kAlignBottom | kAlignHorizontalCenter;
    /// The banner's offsets from its anchor, in the service's pixels.
    static constexpr int kOffsetX = 10;
    static constexpr int kOffsetY = 10;
    /// Seconds of game time the banner routine waits before each look for a ready banner.
    static constexpr float kRetrySeconds = 2;

    /// Whether a banner was ready when the component was made (informational).
    bool isLoaded = false;
    /// While true the banner routine shows nothing (nothing of the game sets it).
    bool isBannerShown = false;

    /// Starts the mediation service; its listener starts the banner routine on success.
    void InitializeSdk();
    /// Registers the initialisation and banner listeners with the mediation service.
    void SetDelegates();
    /// Starts the banner routine (one at a time: a call while it runs changes nothing).
    void ShowBanner();
    /// Removes the banner from the screen and stops the banner routine.
    void HideBanner();

    void Awake() override;
    /// Handles the listeners' calls received since the last frame.
    void Update() override;

private:
    Engine::Routine BannerRoutine();
    void OnInitialized(bool success, const AdError& error);
    void OnBannerEvent(AdEvent event, const AdError& error);

    Engine::RoutineHandle _routine;
    std::shared_ptr<AdEventQueue<InitializationNotice>> _initialization =
        std::make_shared<AdEventQueue<InitializationNotice>>();
    std::shared_ptr<AdEventQueue<AdNotice>> _events = std::make_shared<AdEventQueue<AdNotice>>();
    std::vector<InitializationNotice> _takenInitialization;
    std::vector<AdNotice> _taken;
};

}  // namespace Services
