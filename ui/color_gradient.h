#pragma once
// ColorGradient: a colour that changes along 0..1, by keys at given positions with straight blends between them.
#include <vector>

#include <glm/vec4.hpp>

namespace UI {

struct ColorGradient {
    struct Key {
        float time = 0;  ///< 0..1
        glm::vec4 color{1};
    };
    /// In increasing time; empty: white everywhere.
    std::vector<Key> keys;

    /// The colour at `t`: the first key's before it, the last key's after the last, blended in between.
    glm::vec4 Evaluate(float t) const;
};

}  // namespace UI
