#pragma once
// InputProviderUIAbsoluteTarget: the absolute zone with both the canvas and the zone set by the template (the same
// arithmetic as InputProviderUIAbsoluteCenter).
#include "engine/core/object.h"
#include "engine/ui/ui_rectangle.h"
#include "input/input_provider_ui.h"

namespace InputWrapper {

class InputProviderUIAbsoluteTarget : public InputProviderUI {
public:
    /// The canvas the pointer positions are measured on (set by the template).
    Engine::Ref<Engine::UI::UIRectangle> canvasTransform;
    /// The zone the finger steers in (set by the template).
    Engine::Ref<Engine::UI::UIRectangle> directionChangeZone;

    /// direction from the pointer's place in the zone.
    void OnPointerMove(const Engine::UI::PointerEventData& pointer) override;

private:
    bool _warned = false;
};

}  // namespace InputWrapper
