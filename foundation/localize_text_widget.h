#pragma once
// What a LocalizeText writes its translation to. A UI text component implements ITextWidget (alongside
// Engine::Component) and LocalizeText finds it on its object; TextLabel is the plain one: it holds the text and tells
// listeners, for UI that draws the text itself and headless runs.
#include <string>

#include "engine/core/component.h"
#include "foundation/event.h"

namespace Brimlark {

class ITextWidget {
public:
    virtual ~ITextWidget() = default;
    /// Shows `text` (UTF-8; may hold line breaks and colour tags).
    virtual void SetText(const std::string& text) = 0;
};

/// A text held as a value, with an event after each change.
class TextLabel : public Engine::Component, public ITextWidget {
public:
    /// The text shown; empty at first.
    const std::string& text() const { return _text; }
    /// Stores the text and fires OnTextChanged with it (also when it is the same).
    void SetText(const std::string& text) override {
        _text = text;
        OnTextChanged.Invoke(_text);
    }
    Event<const std::string&> OnTextChanged;

private:
    std::string _text;
};

}  // namespace Brimlark
