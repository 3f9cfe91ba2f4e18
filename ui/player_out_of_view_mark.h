#pragma once
// PlayerOutOfViewMark: an arrow on the screen's border pointing at a leader that is off screen, in its skin colour;
// hidden while the leader is on screen.
//
// Elements: "Arrow" (hidden on screen; else the mark's own element), "Graphic" (tinted; else the arrow).
#include "ui/hud_marks.h"

namespace UI::Gameplay {

class PlayerOutOfViewMark : public HUDMarks::PlayerMarkBehaviour {
public:
    /// What is culled while the leader is on screen.
    Engine::UI::Element* canvasRenderer = nullptr;
    /// Takes the leader's skin colour.
    Engine::UI::Element* graphic = nullptr;

    void BindElements(Engine::UI::Element& view) override;
    void Init(::Gameplay::Units::Unit& target) override;
    void OnInView(bool inView) override;
    void LateUpdate() override;
};

}  // namespace UI::Gameplay
