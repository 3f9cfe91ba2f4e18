#pragma once
// PlayerDirectionMark: an arrow under a leader, in its skin colour, turned the way the leader is heading as the
// camera sees it.
//
// Elements: "Graphic" (tinted; else the mark's own element).
#include <glm/gtc/quaternion.hpp>

#include "ui/hud_marks.h"

namespace UI::Gameplay {

class PlayerDirectionMark : public HUDMarks::PlayerMarkBehaviour {
public:
    /// Takes the leader's skin colour.
    Engine::UI::Element* graphic = nullptr;
    /// The leader followed; set by Init.
    Engine::Ref<::Gameplay::Units::Unit> unit;

    /// The on-screen angle in degrees (counter-clockwise from the screen's right) of a heading on the play plane,
    /// seen by a camera of that rotation.
    static float ScreenAngle(glm::vec2 moveDirection, const glm::quat& cameraRotation);

    void BindElements(Engine::UI::Element& view) override;
    void Init(::Gameplay::Units::Unit& target) override;
    void LateUpdate() override;
};

}  // namespace UI::Gameplay
