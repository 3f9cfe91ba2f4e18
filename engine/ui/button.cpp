#include "engine/ui/button.h"

#include <algorithm>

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

int Button::AddClickListener(std::function<void()> listener) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveClickListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::Clicked() {
    if (onClick) onClick();
    if (_listeners.empty()) return;
    // The ids as they were when the click happened: a listener added by one of them waits for the next click, and
    // one removed by an earlier listener is not called.
    std::vector<int> ids;
    ids.reserve(_listeners.size());
    for (const Listener& l : _listeners) ids.push_back(l.id);
    for (const int id : ids) {
        const auto it =
            std::find_if(_listeners.begin(), _listeners.end(), [id](const Listener& l) { return l.id == id; });
        if (it == _listeners.end() || !it->call) continue;
        const std::function<void()> call = it->call;  // the listener may remove itself while it runs
        call();
    }
}

void Button::Paint(PaintContext& context) const {
    const ControlLook& look = !interactableInHierarchy() ? disabledLook : isPressed() ? pressedLook : normalLook;
    PaintAs(context, color * look.color, look.sprite != kNoSprite ? look.sprite : sprite);
}

}  // namespace Engine::UI
