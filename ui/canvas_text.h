#pragma once
// CanvasText: the text widget of a translated line drawn on the canvas. A LocalizeText on the same object writes its
// translation here, and the text goes to the canvas text element bound to the object's ElementView (the line shows
// while the object is active). It keeps the text it was given, and shows it as soon as a text element is bound, so
// the order in which the object's components are added does not matter.
#include <string>

#include "engine/core/component.h"
#include "foundation/event.h"
#include "foundation/localize_text_widget.h"

namespace UI {

class CanvasText : public Engine::Component, public Brimlark::ITextWidget {
public:
    /// The text last given; empty at first.
    const std::string& text() const { return _text; }
    /// Keeps `text`, shows it in the bound text element (when there is one) and fires OnTextChanged.
    void SetText(const std::string& text) override;
    /// Shows the kept text in the text element now bound to the object's ElementView (after a Bind).
    void Refresh();
    Brimlark::Event<const std::string&> OnTextChanged;

private:
    std::string _text;
};

}  // namespace UI
