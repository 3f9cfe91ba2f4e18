#pragma once
// How loud a positional sound is where the listener stands: distance attenuation and a left-right balance.
#include <glm/vec3.hpp>

namespace Engine {

/// How volume falls between a source's minimum and maximum distance. Both give full volume up to the minimum
/// distance and silence from the maximum distance on.
enum class AudioRolloffMode {
    /// Inverse distance (min / d), shifted so it reaches silence at the maximum distance: natural, loud near.
    Logarithmic,
    /// A straight line from full volume at the minimum distance to silence at the maximum.
    Linear,
};

/// Volume factor 0 ... 1 at `distance` world units.
float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);

struct StereoGain {
    float left = 1;
    float right = 1;
};

/// What a listener hears of a source.
struct SpatialInput {
    float volume = 1;        // the source's volume, 0 ... 1
    float spatialBlend = 0;  // 0 flat (same in both ears, no distance), 1 fully positional
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    glm::vec3 source{0};
    glm::vec3 listener{0};
    glm::vec3 listenerRight{1, 0, 0};  // unit vector of the listener's right hand
};

/// Per-ear gains: volume x (flat mix blended with distance attenuation and balance by spatialBlend).
StereoGain SpatialGains(const SpatialInput& in);

}  // namespace Engine
