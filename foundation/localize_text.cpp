/*
 * Turns a key into the text a widget shows. Enabling, a new key and the language event all end in
 * UpdateText, which translates, applies the letter case, stores the result, writes the widget and
 * then notifies listeners. Changing letters alone redraws nothing.
 */
#include "foundation/localize_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"

namespace Brimlark {

std::string LocalizeText::FirstLetterToUpper(std::string_view text) { return Utf8FirstLetterToUpper(text); }

void LocalizeText::Awake() {
    Engine::Ref<LocalizeText> self(this);
    _languageChanged = Localizator::OnLanguageChanged().AddListener([self] {
        if (LocalizeText* text = self.Get()) text->UpdateText();
    });
}

void LocalizeText::OnEnable() { UpdateText(); }

void LocalizeText::SetID(std::string id) {
    _id = std::move(id);
    UpdateText();
}

void LocalizeText::SetTextWidget(Engine::Component* widget) {
    if (widget && !dynamic_cast<ITextWidget*>(widget)) {
        Engine::Log::Error(Engine::Str("LocalizeText on '", gameObject().name(),
                                       "': the widget given is not a text widget; it is ignored."));
        // Null makes the next UpdateText look for a widget on this object.
        widget = nullptr;
    }
    _widget = Engine::Ref<Engine::Component>(widget);
}

ITextWidget* LocalizeText::TextWidget() const { return dynamic_cast<ITextWidget*>(_widget.Get()); }

void LocalizeText::UpdateText() {
    if (!IsAlive()) return;
    ITextWidget* widget = TextWidget();
    if (!widget) {
        widget = gameObject().GetComponent<ITextWidget>();
        if (!widget) return;
        _widget = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(widget));
    }
    // An unknown key comes back as itself, so the placeholder appears only for an empty key or
    // translation.
    std::string t = _id.empty() ? std::string() : Localizator::s(_id);
    // Set before the case step, so Uppercase shows "UNDEFINED!".
    if (t.empty()) t = kUndefined;
    switch (letters) {
        case CaseType::Lowercase: t = Utf8ToLower(t); break;
        case CaseType::Capitalize: t = FirstLetterToUpper(t); break;
        case CaseType::Uppercase: t = Utf8ToUpper(t); break;
        case CaseType::Normal: break;
    }
    // Stored before the widget and listeners run, so text() already gives them the new value.
    _shown = std::move(t);
    widget->SetText(_shown);
    OnLocalized.Invoke();
}

}  // namespace Brimlark
