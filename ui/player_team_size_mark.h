#pragma once
// PlayerTeamSizeMark: a badge over a leader with its crowd's size and its player's nickname, in its skin colour. Off
// screen it sits on the border (inside it), points at the leader and shrinks with the distance: 1 at the border,
// 0.75 one clamp unit beyond, toward 0.5 far away.
//
// Elements: "Rotate" (turned toward the leader), "Nickname" and "Size" (texts), every graphic whose name starts with
// "Tint" (takes the skin colour), and those starting with "InView" / "OutOfView" (shown on / off screen).
#include <vector>

#include <glm/vec2.hpp>

#include "ui/hud_marks.h"

namespace Engine::UI {
class Text;
}

namespace UI::Gameplay {

class PlayerTeamSizeMark : public HUDMarks::PlayerMarkBehaviour {
public:
    /// Turned toward the leader; optional.
    Engine::UI::Element* rotateTransform = nullptr;
    /// Take the skin colour.
    std::vector<Engine::UI::Element*> graphics;
    /// The player's name; optional.
    Engine::UI::Text* nickname = nullptr;
    /// Shown on screen / off screen.
    std::vector<Engine::UI::Element*> visibleInView;
    std::vector<Engine::UI::Element*> visibleOutOfView;
    /// The badge's offset from its anchor on screen (over the leader's head) / on the border, canvas units.
    glm::vec2 positionInView{0, 0};
    glm::vec2 positionOutOfView{0, 0};
    /// The crowd's unit count; optional.
    Engine::UI::Text* size = nullptr;
    /// The leader followed; set by Init.
    Engine::Ref<::Gameplay::Units::Unit> unit;

    /// 0.5 / (clampDistance + 1) + 0.5.
    static float ScaleFor(float clampDistance) { return 0.5f / (clampDistance + 1) + 0.5f; }

    PlayerTeamSizeMark() { offsetLocal = {0, 0, -1.5f}; }

    void BindElements(Engine::UI::Element& view) override;
    void Init(::Gameplay::Units::Unit& target) override;
    void OnInView(bool inView) override;
    void LateUpdate() override;
};

}  // namespace UI::Gameplay
