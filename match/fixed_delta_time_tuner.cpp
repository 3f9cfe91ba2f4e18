/*
 * Smooths the engine's fixed step toward the recent average frame time. Awake sets the bounds and
 * fills the ring; each Update then overwrites one slot and passes the average to TunedStep. Until
 * Awake has filled the ring, Update does nothing.
 */
#include "match/fixed_delta_time_tuner.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Utils {

float FixedDeltaTimeTunner::TunedStep(float step, float average, float minStep, float maxStep, int divisor) {
    // std::clamp needs its bounds in order, so an upper bound below minStep is raised to it.
    const float clamped = std::clamp(average, minStep, std::max(minStep, maxStep));
    // With step 0.02, average 0.036 and divisor 16, the result is 0.02 + 0.016 / 16 = 0.021.
    return step + (clamped - step) / static_cast<float>(std::max(1, divisor));
}

void FixedDeltaTimeTunner::Awake() {
    if (!SingletonAwake()) return;
    averageFramesCount = std::max(1, averageFramesCount);
    deltaTimeMin = Engine::Time::fixedDeltaTime();
    deltaTimeMax = std::max(deltaTimeMin, Engine::Time::maximumDeltaTime());
    // Slots holding the current step make the first averages start from it, not from zero.
    deltaTimes.assign(static_cast<size_t>(averageFramesCount), Engine::Time::fixedDeltaTime());
}

float FixedDeltaTimeTunner::Sum() const {
    float sum = 0;
    for (float delta : deltaTimes) sum += delta;
    return sum;
}

float FixedDeltaTimeTunner::AverageFPS() const {
    const float sum = Sum();
    return sum > 0 ? static_cast<float>(deltaTimes.size()) / sum : 0;
}

void FixedDeltaTimeTunner::Update() {
    if (deltaTimes.empty()) return;
    // The ring's length is fixed at creation, so a later change of averageFramesCount cannot index past it.
    const long slots = static_cast<long>(deltaTimes.size());
    deltaTimes[static_cast<size_t>(Engine::Time::frameCount() % slots)] = Engine::Time::deltaTime();
    const float average = Sum() / static_cast<float>(slots);
    Engine::Time::SetFixedDeltaTime(
        TunedStep(Engine::Time::fixedDeltaTime(), average, deltaTimeMin, deltaTimeMax, static_cast<int>(slots)));
}

}  // namespace Utils
