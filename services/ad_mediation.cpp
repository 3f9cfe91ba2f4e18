#include "services/ad_mediation.h"

#include <utility>

#include "engine/platform/engine_context.h"

namespace Services {
namespace {

std::unique_ptr<AdMediation>& Installed() {
    static std::unique_ptr<AdMediation> provider;
    return provider;
}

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
    // A restart of the program (the engine's reset) goes back to the never-ready provider, so a fake installed by one
    // run never answers for the next.
    Engine::EngineContext::AddReset("ad mediation provider", [] { Installed().reset(); });
    Installed() = std::move(provider);
}

}  // namespace Services
