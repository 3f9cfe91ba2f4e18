#pragma once
// Length clamp shared by the direction providers and the controller.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace InputWrapper {

/// `v` with its direction kept and its length at most `maxLength` (typically 1). A zero vector stays zero.
inline glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float squared = glm::dot(v, v);
    if (squared <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(squared));
}

}  // namespace InputWrapper
