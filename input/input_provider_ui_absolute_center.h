#pragma once
// InputProviderUIAbsoluteCenter: the absolute zone. A finger on the zone rectangle steers toward where it stands
// relative to the zone's centre: the zone's edges are full deflection. The canvas is found when the component is
// created, as the canvas that encloses it; the zone is set by the template.
#include "engine/core/object.h"
#include "engine/ui/ui_rectangle.h"
#include "input/input_provider_ui.h"

namespace InputWrapper {

class InputProviderUIAbsoluteCenter : public InputProviderUI {
public:
    /// The zone the finger steers in (set by the template).
    Engine::Ref<Engine::UI::UIRectangle> directionChangeZone;
    /// The canvas enclosing this provider, found when it is created.
    Engine::Ref<Engine::UI::UIRectangle> canvasTransform;

    /// Subscribes (base), then finds the enclosing canvas.
    void Awake() override;
    /// direction from the pointer's place in the zone.
    void OnPointerMove(const Engine::UI::PointerEventData& pointer) override;

private:
    bool _warned = false;
};

}  // namespace InputWrapper
