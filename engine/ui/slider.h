#pragma once
// A slider: a value between a minimum and a maximum set by pressing or dragging along a track, shown as a fill from
// the start and a handle at the value. Its own rectangle is the track's (and where it takes the pointer); the
// background, fill and handle are its children, with looks for the caller to set.
#include <functional>

#include "engine/ui/image.h"

namespace Engine::UI {

class Slider : public Element {
public:
    /// A horizontal slider from 0 to 1 at 0.
    explicit Slider(std::string name = {});

    float minValue = 0;
    float maxValue = 1;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    /// Bottom to top instead of left to right.
    bool vertical = false;
    bool interactable = true;
    /// Called with the new value when the pointer or SetValue changes it.
    std::function<void(float)> onValueChanged;

    float value() const { return _value; }
    /// Sets the value, clamped to the range (and rounded with wholeNumbers); `notify` calls onValueChanged when it
    /// changes.
    void SetValue(float value, bool notify = true);
    /// Where the value lies in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

    /// The parts, for their looks: the track, the fill from the start to the value, the handle at the value.
    Image& background() { return *_background; }
    Image& fill() { return *_fill; }
    Image& handle() { return *_handle; }

    bool HandlesPointer() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void ArrangeChildren() override;

private:
    void SetFromPointer(const glm::vec2& canvasPoint);

    float _value = 0;
    Image* _background;
    Image* _fill;
    Image* _handle;
};

}  // namespace Engine::UI
