#pragma once
// LocalizeImage: shows a picture per language on an image widget (a title drawn with its words), and a default
// picture for every other language. Follows language changes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "foundation/localizator.h"

namespace Brimlark {

class IImageWidget {
public:
    virtual ~IImageWidget() = default;
    /// Shows the picture of that sprite name ("title_en").
    virtual void SetSprite(const std::string& sprite) = 0;
};

class LocalizeImage : public Engine::Component {
public:
    /// Languages that have their own picture.
    std::vector<LanguageCode>& Languages() { return mLanguagesInternal; }
    /// The picture of each of those languages, by the same position.
    std::vector<std::string>& Sprites() { return mSpritesInternal; }
    /// Shown for every other language.
    const std::string& DefaultSprite() const { return mDefaultSprite; }
    void SetDefaultSprite(std::string sprite) { mDefaultSprite = std::move(sprite); }

    /// The widget to write to: a component that implements IImageWidget (nullptr: the one on this object).
    void SetImageWidget(Engine::Component* widget);

    /// Shows the current language's picture (the default one when it has none). Nothing without a widget or while
    /// the component is being destroyed.
    void UpdateImage();
    /// Position of the language among Languages(), or -1.
    int HasTranslations(LanguageCode language) const;

    /// Editing aids for the two parallel lists: add a language with its picture (replacing its picture if listed),
    /// remove one, and list the languages that have no picture (Unknown excluded).
    void AddLanguage(LanguageCode language, std::string sprite);
    void RemoveLanguage(LanguageCode language);
    std::vector<LanguageCode> GetNotLocalizedLanguages() const;

    void Awake() override;
    void OnEnable() override;

private:
    std::vector<LanguageCode> mLanguagesInternal;
    std::vector<std::string> mSpritesInternal;
    std::string mDefaultSprite;
    Engine::Ref<Engine::Component> mImage;
    ScopedConnection _languageChanged;
};

}  // namespace Brimlark
