#pragma once
// (The class keeps the name the scenes and data spell it with; the file name reads correctly.)
// FixedDeltaTimeTunner: keeps the physics step in tune with the frame rate. Every frame it records the frame time in a
// ring of the last 16, and moves the fixed step a sixteenth of the way toward their average, kept between the step it
// found at creation and the engine's largest allowed frame time. On a device that renders faster than the physics
// rate nothing changes; on a slow one the physics runs about one step per rendered frame. The tuned step is a global
// setting and stays in force for later scenes; the tuner itself survives scene loads.
#include <vector>

#include "foundation/singleton_behaviour.h"

namespace Utils {

class FixedDeltaTimeTunner : public Brimlark::SingletonBehaviour<FixedDeltaTimeTunner> {
public:
    /// Length of the frame-time window and the damping divisor (typically 16). Read at creation; at least 1.
    int averageFramesCount = 16;
    /// Ring of the last frame times in seconds, averageFramesCount slots; made at creation, each holding the step.
    std::vector<float> deltaTimes;
    /// Lower bound of the step in seconds: the fixed step at creation (typically 0.02).
    float deltaTimeMin = 0;
    /// Upper bound of the step in seconds: the engine's largest allowed frame time at creation (typically 1/3).
    float deltaTimeMax = 0;

    /// averageFramesCount / (sum of deltaTimes): the recent frames per second; 0 while the ring sums to 0 (paused).
    float AverageFPS() const;

    /// One tuning step: the step moved by (average clamped to [minStep, maxStep] - step) / divisor.
    static float TunedStep(float step, float average, float minStep, float maxStep, int divisor);

    void Awake() override;
    void Update() override;

private:
    float Sum() const;
};

}  // namespace Utils
