#include "app/stick_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "input/input_provider_ui_relative_center.h"

namespace App {
namespace {

constexpr int kSegments = 32;

/// A filled disc as a fan of thin quads (the overlay draws quads only).
void DrawDisc(glm::vec2 centre, float radius, const glm::vec4& color) {
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        const glm::vec2 p0 = centre + radius * glm::vec2(std::cos(a0), std::sin(a0));
        const glm::vec2 p1 = centre + radius * glm::vec2(std::cos(a1), std::sin(a1));
        Engine::Overlay::DrawQuad({centre, p0, p1, p1}, color);
    }
}

/// A ring of the given width as a strip of quads.
void DrawRing(glm::vec2 centre, float radius, float width, const glm::vec4& color) {
    const float inner = std::max(0.0f, radius - width);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        Engine::Overlay::DrawQuad(
            {centre + inner * d0, centre + radius * d0, centre + radius * d1, centre + inner * d1}, color);
    }
}

}  // namespace

void QueueStickOverlay() {
    const auto* stick = Engine::SceneManager::FindObjectOfType<InputWrapper::InputProviderUIRelativeCenter>();
    if (!stick || !stick->isActiveAndEnabled() || !stick->pointerHeld) return;
    // Stick units are fractions of the shorter screen side; the overlay draws in pixels.
    const float unit = static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height()));
    const glm::vec2 centre = stick->startPosition * unit;
    const float radius = stick->radius * unit;
    DrawDisc(centre, radius, {1, 1, 1, 0.18f});
    DrawRing(centre, radius, std::max(2.0f, radius * 0.08f), {1, 1, 1, 0.6f});
    DrawDisc(stick->KnobPosition() * unit, radius * 0.45f, {1, 1, 1, 0.85f});
}

}  // namespace App
