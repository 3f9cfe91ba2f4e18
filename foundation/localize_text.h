#pragma once
// LocalizeText: binds a translation key to a text widget. The text is translated when the component is enabled, when
// its key is assigned and whenever the language changes.
//
//   auto* label = object->AddComponent<Brimlark::TextLabel>();   // or the UI's text component
//   auto* text = object->AddComponent<Brimlark::LocalizeText>();
//   text->letters = Brimlark::CaseType::Uppercase;
//   text->SetID("Win_title");                                     // label->text() is "YOU WIN" in English
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "foundation/localize_text_widget.h"

namespace Brimlark {

/// Case applied to a translated text.
enum class CaseType : int { Normal = 0, Uppercase = 1, Capitalize = 2, Lowercase = 3 };

class LocalizeText : public Engine::Component {
public:
    /// Shown for an empty key or an empty translation.
    static constexpr const char* kUndefined = "Undefined!";

    /// Fired after every text update.
    Event<> OnLocalized;
    /// Case applied to the translation.
    CaseType letters = CaseType::Normal;

    /// The key.
    const std::string& ID() const { return _id; }
    /// Stores the key and translates at once.
    void SetID(std::string id);

    /// The widget to write to: a component that implements ITextWidget (nullptr: the one on this object, looked up
    /// at the next update).
    void SetTextWidget(Engine::Component* widget);
    ITextWidget* TextWidget() const;
    /// The text last written (empty before the first update).
    const std::string& text() const { return _shown; }

    /// Translates the key in the current language, applies `letters`, writes the widget and fires OnLocalized. Does
    /// nothing when the component is being destroyed or no widget is found.
    void UpdateText();

    /// The first character upper-cased and the rest kept; a text shorter than 2 characters is upper-cased whole.
    static std::string FirstLetterToUpper(std::string_view text);

    /// Follows OnLanguageChanged() for as long as the component lives.
    void Awake() override;
    void OnEnable() override;

private:
    std::string _id;  // "Id" in the scene data; Object::Id() is the object's stable id
    Engine::Ref<Engine::Component> _widget;
    std::string _shown;
    ScopedConnection _languageChanged;
};

}  // namespace Brimlark
