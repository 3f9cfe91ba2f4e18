/*
 * Holds the current haptics service in a function-local static that starts as a DesktopHaptics and
 * is never left null.
 */
#include "foundation/haptics.h"

#include "engine/core/log.h"

namespace Brimlark {
namespace {
std::unique_ptr<IHaptics>& Held() {
    static std::unique_ptr<IHaptics> service = std::make_unique<DesktopHaptics>();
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
