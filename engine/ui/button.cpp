#include "engine/ui/button.h"

namespace Engine::UI {

Button::Button(std::string elementName) : Image(std::move(elementName)) {}

void Button::OnPointerDown(const PointerData& pointer) {
    if (_pressedBy >= 0) return;  // a second finger on a held button changes nothing
    _pressedBy = pointer.pointerId;
    _over = true;
}

void Button::OnDrag(const PointerData& pointer) {
    if (pointer.pointerId == _pressedBy) _over = ContainsCanvasPoint(pointer.position);
}

void Button::OnPointerUp(const PointerData& pointer, bool over) {
    if (pointer.pointerId != _pressedBy) return;
    _pressedBy = -1;
    _over = false;
    if (over && interactableInHierarchy()) Clicked();
}

void Button::Clicked() {
    if (onClick) onClick();
}

void Button::Paint(PaintContext& context) const {
    const ControlLook& look = !interactableInHierarchy() ? disabledLook : isPressed() ? pressedLook : normalLook;
    PaintAs(context, color * look.color, look.sprite != kNoSprite ? look.sprite : sprite);
}

}  // namespace Engine::UI
