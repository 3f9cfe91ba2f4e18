/*
 * Finds a gradient's colour by walking the keys in order to the first one at or after t and
 * blending from the key before it.
 */
#include "ui/color_gradient.h"

#include <glm/common.hpp>

namespace UI {

glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, t = 0.3 gives a weight of 0.1 / 0.4 = 0.25.
        return span > 0 ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
    }
    return keys.back().color;
}

}  // namespace UI
