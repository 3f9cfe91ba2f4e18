/*
 * Turns the component's enable, disable and destroy callbacks into calls on the bound element,
 * resolved through element() so a dead one is skipped.
 */
#include "engine/ui/element_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"

namespace Engine::UI {

void ElementView::Bind(Canvas& canvas, Element& element) {
    _canvas = Ref<Canvas>(&canvas);
    _element = &element;
    _elementLife = element.LifeToken();
    element.SetActive(isActiveAndEnabled());
}

Element* ElementView::element() const { return _canvas && _elementLife && *_elementLife ? _element : nullptr; }

void ElementView::OnEnable() {
    if (Element* e = element()) e->SetActive(true);
}

void ElementView::OnDisable() {
    if (Element* e = element()) e->SetActive(false);
}

void ElementView::OnDestroy() {
    // Resolved before _element is cleared; an element without a parent is left alone.
    Element* e = element();
    _element = nullptr;
    if (e && e->parent()) e->parent()->Remove(*e);
}

}  // namespace Engine::UI
