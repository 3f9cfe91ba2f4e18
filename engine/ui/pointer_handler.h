#pragma once
// Pointer events as the receivers outside the canvas's tree see them (the floating steering stick's touch pads), and
// the receiver interface. DispatchPointerEvents (pointer_dispatch.h) calls these for every pointer that the canvases
// did not take.
#include <glm/vec2.hpp>

namespace Engine::UI {

struct PointerEventData {
    /// The pointer's screen position in pixels, origin at the bottom left.
    glm::vec2 position{0};
    /// Which finger (0 for the mouse and the first touch).
    int pointerId = 0;
};

/// A receiver of pointer events. Every handler does nothing unless a receiver overrides it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    /// A pointer went down on the receiver.
    virtual void OnPointerDown(const PointerEventData& /*pointer*/) {}
    /// A pointer that went down on the receiver moved.
    virtual void OnDrag(const PointerEventData& /*pointer*/) {}
    /// A pointer that went down on the receiver was lifted.
    virtual void OnPointerUp(const PointerEventData& /*pointer*/) {}
    /// A pointer left the receiver's rectangle.
    virtual void OnPointerExit(const PointerEventData& /*pointer*/) {}
};

}  // namespace Engine::UI
