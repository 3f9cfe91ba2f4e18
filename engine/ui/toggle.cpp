/*
 * Routes each change through SetIsOn, which keeps the checkmark's active state equal to _isOn and
 * returns early on an unchanged value, so repeating a state calls no listener.
 */
#include "engine/ui/toggle.h"

namespace Engine::UI {

Toggle::Toggle(std::string elementName) : Button(std::move(elementName)), _checkmark(&Add<Image>("Checkmark")) {
    _checkmark->rect.StretchToParent();
    _checkmark->rect.sizeDelta = {-16, -16};
    _checkmark->color = {0.1f, 0.1f, 0.1f, 1};
    _checkmark->raycastTarget = false;
    _checkmark->SetActive(false);
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == _isOn) return;
    _isOn = value;
    _checkmark->SetActive(value);
    if (notify && onValueChanged) onValueChanged(value);
}

void Toggle::Clicked() {
    SetIsOn(!_isOn);
    // The base handler runs last, after the state has flipped.
    Button::Clicked();
}

}  // namespace Engine::UI
