#include "foundation/haptics.h"

#include "engine/core/log.h"
#include "foundation/game_state.h"

namespace Brimlark {
namespace {
// The run's service: a slot of the game state, so a new run starts with a fresh desktop one.
struct HapticsService {
    std::unique_ptr<IHaptics> service;
    bool operator==(const HapticsService&) const = default;
};

std::unique_ptr<IHaptics>& Held() {
    std::unique_ptr<IHaptics>& service = GameSlot<HapticsService>().service;
    if (!service) service = std::make_unique<DesktopHaptics>();
    return service;
}
}  // namespace

void DesktopHaptics::LightImpact() {
    ++_pulses;
    Engine::Log::Info("Haptics: light impact");
}

IHaptics& Haptics::Service() { return *Held(); }

// Destroys the previous service, so references from Service() end here.
void Haptics::SetService(std::unique_ptr<IHaptics> service) {
    Held() = service ? std::move(service) : std::make_unique<DesktopHaptics>();
}

}  // namespace Brimlark
