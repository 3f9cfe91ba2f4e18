/*
 * Turns a mark to the heading of the unit it follows, as seen through the placement camera. Init
 * tints the graphic that BindElements found, so binding has to come first or the tint is skipped.
 */
#include "ui/player_direction_mark.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/ui/element.h"
#include "match/unit.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {

float PlayerDirectionMark::ScreenAngle(glm::vec2 moveDirection, const glm::quat& cameraRotation) {
    // The inverse rotation brings the heading from world into camera space, and the depth is then
    // dropped. With an unrotated camera, heading (0, 1) gives atan2(1, 0), so 90 degrees.
    const glm::vec3 local = glm::inverse(cameraRotation) * glm::vec3(moveDirection, 0);
    return std::atan2(local.y, local.x) * 180 / std::numbers::pi_v<float>;
}

void PlayerDirectionMark::BindElements(Engine::UI::Element& view) {
    UIPositionFrom3D::BindElements(view);
    graphic = view.Find("Graphic");
    if (!graphic) graphic = &view;
}

void PlayerDirectionMark::Init(::Gameplay::Units::Unit& target) {
    unit = Engine::Ref<::Gameplay::Units::Unit>(&target);
    if (graphic) SetGraphicColor(*graphic, SkinColor(target.Player()));
}

void PlayerDirectionMark::LateUpdate() {
    UIPositionFrom3D::LateUpdate();
    const ::Gameplay::Units::Unit* leader = unit.Get();
    const Engine::Camera* camera = PlacementCamera();
    if (!leader || !camera || !rect) return;
    rect->rect.rotation = ScreenAngle(leader->MoveDirection(), camera->transform().rotation());
}

}  // namespace UI::Gameplay
