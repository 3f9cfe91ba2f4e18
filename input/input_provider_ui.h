#pragma once
// InputProviderUI: a direction provider driven by pointer events that a touch pad (InputUITouchPad) forwards.
#include "engine/ui/pointer_handler.h"
#include "input/input_direction_provider.h"

namespace InputWrapper {

class InputProviderUI : public InputDirectionProvider {
public:
    /// A pointer went down on the touch pad. By default it counts as a first move.
    virtual void OnPointerStart(const Engine::UI::PointerEventData& pointer) { OnPointerMove(pointer); }
    /// The pointer moved (also called for the start by default).
    virtual void OnPointerMove(const Engine::UI::PointerEventData& pointer) = 0;
    /// The pointer was lifted. By default the direction goes back to (0, 0).
    virtual void OnPointerStop() { direction = glm::vec2(0); }
};

}  // namespace InputWrapper
