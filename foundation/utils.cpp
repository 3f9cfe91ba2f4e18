/*
 * Rewrites the bracketed postfix of a name, and moves a 2D vector toward another in polar form,
 * with separate limits on turn and length change.
 */
#include "foundation/utils.h"

#include <algorithm>
#include <cmath>

namespace Brimlark {

std::string WithNamePostfix(const std::string& name, const std::string& postfix) {
    std::string result = name;
    if (!result.empty() && result.back() == ')') {
        const size_t open = result.rfind('(');
        // Only the last group goes: "A(1)(2)" becomes "A(1)". A name such as "(3)" is kept whole,
        // since cutting it would leave nothing.
        if (open != std::string::npos && open != 0) result.resize(open);
    }
    if (!postfix.empty()) result += "(" + postfix + ")";
    return result;
}

glm::vec2 RotateTowards(glm::vec2 v, glm::vec2 t, float maxAngleStep, float maxLengthStep) {
    constexpr float kPi = 3.14159265f;
    const float angleV = std::atan2(v.y, v.x);
    float d = std::atan2(t.y, t.x) - angleV;
    // Takes the shorter way round: from 170 to -170 degrees the difference is -340, which becomes
    // +20.
    if (d > kPi)
        d -= 2 * kPi;
    else if (d < -kPi)
        d += 2 * kPi;
    d = std::clamp(d, -maxAngleStep, maxAngleStep);
    const float lengthV = std::sqrt(v.x * v.x + v.y * v.y);
    const float lengthT = std::sqrt(t.x * t.x + t.y * t.y);
    const float m = std::clamp(lengthT - lengthV, -maxLengthStep, maxLengthStep);
    const float angle = angleV + d;
    return glm::vec2(std::cos(angle), std::sin(angle)) * (lengthV + m);
}

}  // namespace Brimlark
