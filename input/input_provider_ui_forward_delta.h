#pragma once
// InputProviderUIForwardDelta: forward steering. The leader always walks; a sideways drag from where the finger went
// down turns the heading left or right of straight up the screen, by up to steeringAngleMax at one radius.
#include "input/input_provider_ui.h"

namespace InputWrapper {

class InputProviderUIForwardDelta : public InputProviderUI {
public:
    /// Sideways drag for the full turn, as a fraction of the screen width (0.01..1, typically 0.1).
    float radius = 0.1f;
    /// The largest turn from straight up, in degrees (typically 120).
    float steeringAngleMax = 120;
    /// Where the finger went down, as a fraction of the screen width. Read by the stick's drawing.
    float positionStart = 0;
    /// True between pointer start and stop. Read by the stick's drawing.
    bool pointerHeld = false;

    /// Remembers the finger's x; the direction is not changed.
    void OnPointerStart(const Engine::UI::PointerEventData& pointer) override;
    /// direction = (sin a, cos a), a = clamp(sideways drag ÷ radius, -1, 1) × steeringAngleMax.
    void OnPointerMove(const Engine::UI::PointerEventData& pointer) override;
    /// direction = (0, 1): the leader keeps walking straight up the screen.
    void OnPointerStop() override;
};

}  // namespace InputWrapper
