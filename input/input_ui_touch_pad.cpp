/*
 * Relays pointer down, drag and up to the referenced provider. Each handler resolves the reference
 * afresh, so events arriving while it is empty are dropped.
 */
#include "input/input_ui_touch_pad.h"

namespace InputWrapper {

void InputUITouchPad::OnPointerDown(const Engine::UI::PointerEventData& pointer) {
    if (InputProviderUI* provider = inputProvider.Get()) provider->OnPointerStart(pointer);
}

void InputUITouchPad::OnDrag(const Engine::UI::PointerEventData& pointer) {
    if (InputProviderUI* provider = inputProvider.Get()) provider->OnPointerMove(pointer);
}

void InputUITouchPad::OnPointerUp(const Engine::UI::PointerEventData& /*pointer*/) {
    if (InputProviderUI* provider = inputProvider.Get()) provider->OnPointerStop();
}

}  // namespace InputWrapper
