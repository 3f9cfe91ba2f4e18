#pragma once
// InputProviderUIRelativeCenter: the floating stick, the default provider. The stick's centre appears where the finger
// goes down (set back so that the current direction carries on), full deflection is one radius from the centre, the
// centre is dragged along behind a finger that goes further than two radii, and lifting the finger keeps the last
// direction.
//
// Positions are pointer pixels ÷ min(screen width, screen height): one unit is the shorter screen side.
#include "foundation/const.h"
#include "input/input_provider_ui.h"

namespace InputWrapper {

class InputProviderUIRelativeCenter : public InputProviderUI {
public:
    /// Full deflection, as a fraction of the shorter screen side (0.01..0.5, typically 0.1).
    float radius = 0.1f;
    /// The stick's centre. Read by the stick's drawing.
    glm::vec2 startPosition{0};
    /// Where the centre may stand: x from radius × 0.618 to 1 − radius × 0.618, y from radius × 0.618 up. Set when
    /// the component is created.
    Brimlark::Rect startPositionRect{};
    /// True between pointer start and stop. Read by the stick's drawing.
    bool pointerHeld = false;

    /// Where the knob stands: startPosition + Direction() × radius, in the same units.
    glm::vec2 KnobPosition() const { return startPosition + Direction() * radius; }

    /// Subscribes (base), then computes startPositionRect from radius.
    void Awake() override;
    /// Places the centre behind the finger so that the current direction continues at 0.618 of full deflection.
    void OnPointerStart(const Engine::UI::PointerEventData& pointer) override;
    /// direction = (finger − centre) ÷ radius; beyond two radii the centre follows the finger.
    void OnPointerMove(const Engine::UI::PointerEventData& pointer) override;
    /// Keeps the last direction.
    void OnPointerStop() override;

    /// The pointer's screen pixels in stick units (÷ the shorter screen side).
    static glm::vec2 Normalised(glm::vec2 pixels);

private:
    void ClampStartPosition();
};

}  // namespace InputWrapper
