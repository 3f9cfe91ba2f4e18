#pragma once
// ElementView: binds an object to an element subtree of a canvas. The subtree is shown exactly while the object is
// active in the hierarchy, and is taken out of its canvas when the object is destroyed; so a component on the object
// (a screen, a timer, a mark) shows and hides its look by activating its object, as everything else in the game does.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine::UI {

class Canvas;
class Element;

class ElementView : public Component {
public:
    /// Binds `element` (a node of `canvas`'s tree) to this object from now on.
    void Bind(Canvas& canvas, Element& element);
    /// The bound element; nullptr before Bind, or once the canvas or the element is gone (its owner may remove it).
    Element* element() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Canvas> _canvas;
    Element* _element = nullptr;
    std::shared_ptr<bool> _elementLife;
};

}  // namespace Engine::UI
