/*
 * Projects the target's world point to the main camera's viewport each LateUpdate and pins the
 * mark's anchors there or on the screen border. Place does the geometry without touching any
 * state; LateUpdate stores its result and reports visibility changes through SetInView.
 */
#include "ui/ui_position_from_3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/ui/element.h"

namespace UI::Gameplay {

UIPositionFrom3D::Placement UIPositionFrom3D::Place(glm::vec3 viewport, float aspect, bool clamp) {
    glm::vec2 p(viewport.x, viewport.y);
    if (viewport.z < 0) p = -p;
    Placement placement;
    placement.inView = p.x >= 0 && p.x < 1 && p.y >= 0 && p.y < 1;
    // Without clamping, the anchor may lie outside 0 to 1 and the clamp distance stays 0.
    if (placement.inView || !clamp) {
        placement.anchor = p;
        return placement;
    }
    const glm::vec2 d = p - glm::vec2(0.5f);
    // At aspect 2, viewport (1.5, 0.5) gives 2 - 0.618 = 1.382. Just above the top edge, (0.5,
    // 1.1) gives 0.6 - 0.618, which is raised to 0.
    placement.clampDistance = std::max(0.0f, glm::length(glm::vec2(d.x * aspect, d.y)) - kGoldenInv);
    const float angle = std::atan2(d.y, d.x);
    // One unit of q is a quarter turn, and the 0.5 centres each unit on a side: right is 0.5, up
    // 1.5, left 2.5. Down gives -0.5, which becomes 3.5 and lands on (0.5, 0).
    float q = std::fmod(2 * angle / std::numbers::pi_v<float> + 0.5f, 4.0f);
    if (q < 0) q += 4;
    if (q < 1)
        placement.anchor = {1, q};
    else if (q < 2)
        placement.anchor = {2 - q, 1};
    else if (q < 3)
        placement.anchor = {0, 3 - q};
    else
        placement.anchor = {q - 3, 0};
    return placement;
}

float UIPositionFrom3D::AngleFromCenter(glm::vec2 anchor) {
    const glm::vec2 d = anchor - glm::vec2(0.5f);
    return std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
}

void UIPositionFrom3D::SetInView(bool value) {
    if (value == _inView) return;
    _inView = value;
    OnInView(value);
}

void UIPositionFrom3D::BindElements(Engine::UI::Element& view) { rect = &view; }

// Called directly because _inView starts false, so SetInView(false) would see no change and stay
// silent.
void UIPositionFrom3D::Start() { OnInView(false); }

void UIPositionFrom3D::LateUpdate() {
    Engine::GameObject* target = Target.Get();
    Engine::Camera* camera = Engine::Camera::main();
    if (!target || !camera) return;
    _camera = camera;
    const glm::vec3 world = target->transform().TransformPoint(offsetLocal);
    const Placement placement = Place(camera->WorldToViewportPoint(world), camera->aspect(), ClampPosition());
    // An OnInView override called from here sees this frame's camera but still the previous anchor
    // and ClampDistance.
    SetInView(placement.inView);
    ClampDistance = _inView || !ClampPosition() ? 0 : placement.clampDistance;
    _anchor = placement.anchor;
    if (rect) {
        rect->rect.anchorMin = placement.anchor;
        rect->rect.anchorMax = placement.anchor;
    }
}

}  // namespace UI::Gameplay
