#include "services/ad_mediation.h"

#include <utility>

#include "foundation/game_state.h"

namespace Services {
namespace {

/// The provider installed for this run; none (the never-ready one, made on first use) until one is installed.
struct InstalledAdMediation {
    std::unique_ptr<AdMediation> provider;
    bool operator==(const InstalledAdMediation&) const = default;
};

std::unique_ptr<AdMediation>& Installed() { return Brimlark::GameSlot<InstalledAdMediation>().provider; }

}  // namespace

std::string AdEventName(AdEvent event) {
    switch (event) {
        case AdEvent::Error: return "Error";
        case AdEvent::Opened: return "Opened";
        case AdEvent::Closed: return "Closed";
        case AdEvent::RewardEarned: return "RewardEarned";
    }
    // A provider may send a code this game does not know; it is named by its number so the log still says what came.
    return "Event" + std::to_string(static_cast<int>(event));
}

AdMediation& AdMediation::Current() {
    std::unique_ptr<AdMediation>& provider = Installed();
    if (!provider) provider = MakeNeverReadyMediation();
    return *provider;
}

void AdMediation::Install(std::unique_ptr<AdMediation> provider) {
    // The provider belongs to the run's game state: a restart of the program (the engine's reset) goes back to the
    // never-ready provider, so a fake installed by one run never answers for the next.
    Installed() = std::move(provider);
}

}  // namespace Services
