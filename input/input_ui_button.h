#pragma once
// InputUIButton: an on-screen button. While a pointer holds it, its bit in the InputButtonsProvider above it is set
// and it shows enlarged by the golden ratio.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "input/i_input_buttons_provider.h"
#include "input/input_buttons_provider.h"

namespace InputWrapper {

class InputUIButton : public Engine::Component, public Engine::UI::IPointerHandler {
public:
    /// The button this receiver presses (set by the template).
    InputButton button = InputButton::Attack1;
    /// The provider on this object or its nearest ancestor, found when created; without one the button disables
    /// itself.
    Engine::Ref<InputButtonsProvider> input;

    void Awake() override;
    /// Sets the button's bit and scales the object to 1.618 (only while enabled).
    void OnPointerDown(const Engine::UI::PointerEventData& pointer) override;
    /// Clears the bit and scales back to 1 (only while enabled).
    void OnPointerUp(const Engine::UI::PointerEventData& pointer) override;
    /// As OnPointerUp.
    void OnPointerExit(const Engine::UI::PointerEventData& pointer) override;

private:
    void Press(bool pressed);
};

}  // namespace InputWrapper
