#pragma once
// InterstitialAdUnit: the full-screen advertisement shown at set moments. A show happens only when one is ready;
// otherwise nothing happens. The listener's calls are handled in Update, on the main thread.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "services/ad_event_queue.h"

namespace Services {

class InterstitialAdUnit : public Engine::Component {
public:
    /// Whether an interstitial was ready when the component was made (informational).
    bool isLoaded = false;

    /// When an interstitial is ready, registers the listener and shows it; otherwise does nothing.
    void ShowInter();
    /// Registers the listener with the mediation service (replacing the one registered before).
    void InterstitialEvents();

    void Awake() override;
    /// Handles the listener's calls received since the last frame.
    void Update() override;

private:
    void OnInterstitialEvent(AdEvent event, const AdError& error);

    std::shared_ptr<AdEventQueue<AdNotice>> _events = std::make_shared<AdEventQueue<AdNotice>>();
    std::vector<AdNotice> _taken;
};

}  // namespace Services
