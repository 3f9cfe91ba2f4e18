/*
 * Passes each pointer position to SteerInAbsoluteZone with a canvas set from outside, so it needs
 * no Awake override.
 */
#include "input/input_provider_ui_absolute_target.h"

#include "input/absolute_zone.h"

namespace InputWrapper {

void InputProviderUIAbsoluteTarget::OnPointerMove(const Engine::UI::PointerEventData& pointer) {
    SteerInAbsoluteZone(*this, pointer.position, canvasTransform.Get(), directionChangeZone.Get(), _warned,
                        "InputProviderUIAbsoluteTarget");
}

}  // namespace InputWrapper
