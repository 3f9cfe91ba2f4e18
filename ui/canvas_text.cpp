/*
 * Keeps a line of text, copies it into the bound text element and then tells subscribers.
 */
#include "ui/canvas_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/element_view.h"
#include "engine/ui/text.h"

namespace UI {

void CanvasText::SetText(const std::string& text) {
    _text = text;
    Refresh();
    OnTextChanged.Invoke(_text);
}

void CanvasText::Refresh() {
    const auto* view = gameObject().GetComponent<Engine::UI::ElementView>();
    // With no view, or an element of another type, the text is only kept.
    if (auto* element = view ? dynamic_cast<Engine::UI::Text*>(view->element()) : nullptr) element->SetText(_text);
}

}  // namespace UI
