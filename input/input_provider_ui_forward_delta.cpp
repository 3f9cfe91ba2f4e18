/*
 * Turns a sideways drag into a heading of length 1, measured from the x that the start event
 * stored, so a start must precede the moves.
 */
#include "input/input_provider_ui_forward_delta.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"

namespace InputWrapper {
namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

void InputProviderUIForwardDelta::OnPointerStart(const Engine::UI::PointerEventData& pointer) {
    positionStart = pointer.position.x / static_cast<float>(Engine::Screen::width());
    pointerHeld = true;
}

void InputProviderUIForwardDelta::OnPointerMove(const Engine::UI::PointerEventData& pointer) {
    const float x = pointer.position.x / static_cast<float>(Engine::Screen::width());
    const float t = std::clamp((x - positionStart) / radius, -1.0f, 1.0f);
    const float angle = t * steeringAngleMax * kDegreesToRadians;
    // Sine goes to x because the angle counts from straight up: half a radius at 120 degrees gives
    // 60 degrees, about (0.87, 0.5).
    direction = glm::vec2(std::sin(angle), std::cos(angle));
}

void InputProviderUIForwardDelta::OnPointerStop() {
    direction = glm::vec2(0, 1);
    pointerHeld = false;
}

}  // namespace InputWrapper
