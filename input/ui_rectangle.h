#pragma once
// UIRectangle: the part of a UI layout rectangle the absolute-zone providers need, until the UI canvas has layout
// rectangles of its own: the object's transform places it, `rect` is its extent in its own local space (canvas
// units), and a canvas root is marked as such. When the canvas arrives, the absolute providers read its rectangles
// instead and this stand-in goes.
#include "engine/core/component.h"
#include "foundation/const.h"

namespace InputWrapper {

class UIRectangle : public Engine::Component {
public:
    /// The rectangle in the object's local space: min corner and max corner, canvas units (for a centred pivot,
    /// from −size/2 to +size/2).
    Brimlark::Rect rect{};
    /// True on the root rectangle of a canvas: its local scale is the canvas scale factor and its size the screen
    /// in canvas units.
    bool isCanvas = false;

    /// The nearest canvas root on this object or its ancestors, or nullptr.
    static UIRectangle* EnclosingCanvas(const Engine::GameObject& object);
};

}  // namespace InputWrapper
