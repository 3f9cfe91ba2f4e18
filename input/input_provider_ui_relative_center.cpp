/*
 * Steers by the finger's offset from a floating centre. Awake fixes where that centre may stand, a
 * start event places it, and moves measure from it and drag it along. The direction outlives the
 * lift because the next start reads it back.
 */
#include "input/input_provider_ui_relative_center.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/screen.h"

namespace InputWrapper {
namespace {
// Only the x range and the lower y bound of the centre's rectangle matter.
constexpr float kUnboundedTop = 1000000;
}  // namespace

glm::vec2 InputProviderUIRelativeCenter::Normalised(glm::vec2 pixels) {
    const float side = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    return pixels / side;
}

void InputProviderUIRelativeCenter::Awake() {
    InputProviderUI::Awake();
    const float margin = radius * Brimlark::Const::GoldenInv;
    startPositionRect = Brimlark::Rect{{margin, margin}, {1 - margin, kUnboundedTop}};
}

void InputProviderUIRelativeCenter::ClampStartPosition() {
    startPosition.x = std::clamp(startPosition.x, startPositionRect.min.x, startPositionRect.max.x);
    startPosition.y = std::clamp(startPosition.y, startPositionRect.min.y, startPositionRect.max.y);
}

void InputProviderUIRelativeCenter::OnPointerStart(const Engine::UI::PointerEventData& pointer) {
    // With direction (1, 0) and radius 0.1 the centre lands 0.0618 left of the finger, unless
    // clamped, so an unmoved finger then reads 0.618.
    startPosition = Normalised(pointer.position) - Direction() * radius * Brimlark::Const::GoldenInv;
    ClampStartPosition();
    pointerHeld = true;
}

void InputProviderUIRelativeCenter::OnPointerMove(const Engine::UI::PointerEventData& pointer) {
    const glm::vec2 p = Normalised(pointer.position);
    const glm::vec2 d = p - startPosition;
    const float reach = 2 * radius;
    if (glm::dot(d, d) > reach * reach) {
        startPosition = p - glm::normalize(d) * reach;
        ClampStartPosition();
    }
    // d was measured before the centre shifted, so its length here can exceed 2 radii; Direction()
    // clamps the result.
    direction = d / radius;
}

void InputProviderUIRelativeCenter::OnPointerStop() { pointerHeld = false; }

}  // namespace InputWrapper
