/*
 * Looks up the canvas once at creation, then passes each pointer position, the base's default
 * start event included, to SteerInAbsoluteZone together with that canvas and the zone.
 */
#include "input/input_provider_ui_absolute_center.h"

#include "input/absolute_zone.h"

namespace InputWrapper {

void InputProviderUIAbsoluteCenter::Awake() {
    InputProviderUI::Awake();
    canvasTransform = Engine::Ref<Engine::UI::UIRectangle>(Engine::UI::UIRectangle::EnclosingCanvas(gameObject()));
}

void InputProviderUIAbsoluteCenter::OnPointerMove(const Engine::UI::PointerEventData& pointer) {
    SteerInAbsoluteZone(*this, pointer.position, canvasTransform.Get(), directionChangeZone.Get(), _warned,
                        "InputProviderUIAbsoluteCenter");
}

}  // namespace InputWrapper
