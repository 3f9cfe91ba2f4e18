#pragma once
// BonusOutOfViewMark: a pointer on the screen's border toward a bonus that is off screen, shrinking with the
// distance; hidden while the bonus is on screen or not placed.
//
// Elements: "Rotate" (turned toward the bonus), and every element whose name starts with "OutOfView" (shown off
// screen).
#include <vector>

#include "ui/hud_marks.h"

namespace UI::Gameplay {

class BonusOutOfViewMark : public HUDMarks::BonusMarkBehaviour {
public:
    /// Turned toward the bonus; optional.
    Engine::UI::Element* rotateTransform = nullptr;
    /// Shown while the bonus is off screen.
    std::vector<Engine::UI::Element*> visibleObjects;

    void BindElements(Engine::UI::Element& view) override;
    void Init(::Gameplay::Bonuses::BonusesController::BonusBehaviour& target) override;
    void OnInView(bool inView) override;
    void LateUpdate() override;

private:
    Engine::Ref<::Gameplay::Bonuses::BonusesController::BonusBehaviour> _bonus;
};

}  // namespace UI::Gameplay
