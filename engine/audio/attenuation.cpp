/*
 * Turns distance and direction into left and right gains: SpatialGains gets one falloff factor
 * from DistanceAttenuation, weights it per ear by pan, then mixes it with the flat gain by
 * spatialBlend.
 */
#include "engine/audio/attenuation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {

float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    const float lo = std::max(minDistance, 0.0f);
    // hi is never below lo, and when they are equal the two returns below cover every distance, so
    // hi - lo is not zero in the divisions.
    const float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1;
    if (distance >= hi) return 0;
    if (mode == AudioRolloffMode::Linear) return 1 - (distance - lo) / (hi - lo);
    if (lo <= 0) return 0;  // inverse distance from a point source is silent anywhere away from it
    // With lo 1, hi 5 and distance 2, atMax is 0.2 and the result is (0.5 - 0.2) / 0.8 = 0.375;
    // Linear gives 0.75.
    const float atMax = lo / hi;
    return std::clamp((lo / distance - atMax) / (1 - atMax), 0.0f, 1.0f);
}

StereoGain SpatialGains(const SpatialInput& in) {
    constexpr float kPanDepth = 0.7f;  // a sound hard to one side still reaches the other ear a little
    const float volume = std::clamp(in.volume, 0.0f, 1.0f);
    const float blend = std::clamp(in.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return {volume, volume};
    const glm::vec3 offset = in.source - in.listener;
    const float distance = glm::length(offset);
    const float attenuation = DistanceAttenuation(distance, in.minDistance, in.maxDistance, in.rolloff);
    float pan = 0;
    // A source on top of the listener has no direction, so it stays centred and nothing is divided
    // by zero. Hard right gives pan 0.7: left 0.3, right 1.
    if (distance > 1e-4f) pan = std::clamp(glm::dot(offset / distance, in.listenerRight), -1.0f, 1.0f) * kPanDepth;
    const float left = attenuation * std::min(1.0f, 1 - pan);
    const float right = attenuation * std::min(1.0f, 1 + pan);
    return {volume * ((1 - blend) + blend * left), volume * ((1 - blend) + blend * right)};
}

}  // namespace Engine
