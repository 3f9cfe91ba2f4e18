#pragma once
// Haptics: the game's one kind of vibration, a short light-impact pulse. The service behind it is replaceable (a phone
// build plugs in its platform's haptics); the desktop one has no motor and only counts and logs the pulses.
#include <memory>

namespace Brimlark {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    /// One short light-impact pulse. Never blocks.
    virtual void LightImpact() = 0;
};

/// Desktop haptics: nothing to shake, so each pulse is counted and logged at info level ("Haptics: light impact").
class DesktopHaptics : public IHaptics {
public:
    void LightImpact() override;
    /// Pulses given so far.
    int PulseCount() const { return _pulses; }

private:
    int _pulses = 0;
};

class Haptics {
public:
    /// The service in use (the desktop one unless another was set).
    static IHaptics& Service();
    /// Replaces the service; nullptr restores a fresh desktop one.
    static void SetService(std::unique_ptr<IHaptics> service);
    /// Service().LightImpact().
    static void LightImpact() { Service().LightImpact(); }
};

}  // namespace Brimlark
