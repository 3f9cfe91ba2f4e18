/*
 * Turns pointer positions along a track into a value, and that value back into the anchors of a
 * fill and a handle. A press or drag goes through SetFromPointer to SetValue, which stores the
 * value and reports the change; ArrangeChildren reads it back through normalizedValue. The two
 * directions meet only in _value, so changing the value moves no part until the children are
 * arranged again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Slider::Slider(std::string elementName)
    : Element(std::move(elementName)),
      _background(&Add<Image>("Background")),
      _fill(&Add<Image>("Fill")),
      _handle(&Add<Image>("Handle")) {
    raycastTarget = true;
    rect.sizeDelta = {600, 60};
    _background->rect.StretchToParent();
    _background->color = {0.25f, 0.25f, 0.25f, 1};
    _fill->color = {0.3f, 0.7f, 1, 1};
    _handle->rect.sizeDelta = {60, 60};
    for (Image* part : {_background, _fill, _handle}) part->raycastTarget = false;
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs its low bound first, so a reversed range is sorted here.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value returns before the callback, so a drag within one whole step reports
    // once.
    if (v == _value) return;
    _value = v;
    if (notify && onValueChanged) onValueChanged(v);
}

void Slider::SetFromPointer(const glm::vec2& canvasPoint) {
    const UiRect& r = localRect();
    const int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    const float t = std::clamp((CanvasToLocal(canvasPoint)[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    // With a range of 0..10, a press 150 units along a 600 unit track gives t = 0.25 and 2.5,
    // which wholeNumbers rounds to 3.
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerData& pointer) { SetFromPointer(pointer.position); }
void Slider::OnDrag(const PointerData& pointer) { SetFromPointer(pointer.position); }

void Slider::ArrangeChildren() {
    const float t = normalizedValue();
    const int axis = vertical ? 1 : 0;
    // The fill runs from the start to the value across the whole track; the handle is centred on the value.
    _fill->rect.anchorMin = glm::vec2(0);
    _fill->rect.anchorMax = glm::vec2(1);
    _fill->rect.anchorMax[axis] = t;
    _fill->rect.sizeDelta = glm::vec2(0);
    _fill->rect.anchoredPosition = glm::vec2(0);
    glm::vec2 at(0.5f);
    at[axis] = t;
    _handle->rect.anchorMin = _handle->rect.anchorMax = at;
    _handle->rect.anchoredPosition = glm::vec2(0);
}

}  // namespace Engine::UI
