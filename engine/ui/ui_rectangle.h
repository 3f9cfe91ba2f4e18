#pragma once
// UIRectangle: a rectangle placed by an object's transform, for the receivers outside the canvas's tree (the absolute
// steering zones): the transform places it, `rect` is its extent in its own local space (canvas units), and a canvas
// root is marked as such.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

class UIRectangle : public Engine::Component {
public:
    /// The rectangle in the object's local space, canvas units (for a centred pivot, from −size/2 to +size/2).
    UiRect rect{};
    /// True on the root rectangle of a canvas: its local scale is the canvas scale factor and its size the screen
    /// in canvas units.
    bool isCanvas = false;

    /// The nearest canvas root on this object or its ancestors, or nullptr.
    static UIRectangle* EnclosingCanvas(const Engine::GameObject& object);
};

}  // namespace Engine::UI
