/*
 * Sends pointer down, up and exit through Press, so the button's bit and its scale change together
 * and sliding off releases it just as lifting does.
 */
#include "input/input_ui_button.h"

#include "engine/core/game_object.h"
#include "foundation/const.h"

namespace InputWrapper {

void InputUIButton::Awake() {
    input = Engine::Ref<InputButtonsProvider>(gameObject().GetComponentInParent<InputButtonsProvider>());
    if (!input) SetEnabled(false);
}

void InputUIButton::Press(bool pressed) {
    InputButtonsProvider* provider = input.Get();
    // Tested on each event as well as in Awake, since the provider can be destroyed later and the
    // Ref then yields null.
    if (!isActiveAndEnabled() || !provider) return;
    provider->Set(button, pressed);
    transform().SetLocalScale(glm::vec3(pressed ? Brimlark::Const::Golden : 1.0f));
}

void InputUIButton::OnPointerDown(const Engine::UI::PointerEventData& /*pointer*/) { Press(true); }
void InputUIButton::OnPointerUp(const Engine::UI::PointerEventData& /*pointer*/) { Press(false); }
void InputUIButton::OnPointerExit(const Engine::UI::PointerEventData& /*pointer*/) { Press(false); }

}  // namespace InputWrapper
