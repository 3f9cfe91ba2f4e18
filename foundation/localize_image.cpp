/*
 * Picks a sprite by the current language and hands it to an image widget. UpdateImage does the
 * work; enabling the component and the language event both lead to it, while edits to the lists or
 * the default sprite show only at its next run. Languages and sprites are matched by position, so
 * the editing methods change both lists at the same index.
 */
#include "foundation/localize_image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Brimlark {

void LocalizeImage::Awake() {
    // The listener holds a Ref and tests it on each call, so it does nothing once the component is
    // gone.
    Engine::Ref<LocalizeImage> self(this);
    _languageChanged = Localizator::OnLanguageChanged().AddListener([self] {
        if (LocalizeImage* image = self.Get()) image->UpdateImage();
    });
}

void LocalizeImage::OnEnable() { UpdateImage(); }

void LocalizeImage::SetImageWidget(Engine::Component* widget) {
    if (widget && !dynamic_cast<IImageWidget*>(widget)) {
        Engine::Log::Error(Engine::Str("LocalizeImage on '", gameObject().name(),
                                       "': the widget given is not an image widget; it is ignored."));
        // With null stored, the next UpdateImage searches this object for a widget instead.
        widget = nullptr;
    }
    mImage = Engine::Ref<Engine::Component>(widget);
}

// If a language is listed twice, the first position wins.
int LocalizeImage::HasTranslations(LanguageCode language) const {
    const auto it = std::find(mLanguagesInternal.begin(), mLanguagesInternal.end(), language);
    return it == mLanguagesInternal.end() ? -1 : static_cast<int>(it - mLanguagesInternal.begin());
}

void LocalizeImage::UpdateImage() {
    if (!IsAlive()) return;
    auto* image = dynamic_cast<IImageWidget*>(mImage.Get());
    if (!image) {
        image = gameObject().GetComponent<IImageWidget>();
        if (!image) return;
        mImage = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(image));
    }
    const int i = HasTranslations(Localizator::GetLanguage());
    // The two lists are kept parallel; a language without its picture shows the default one.
    const bool own = i >= 0 && static_cast<size_t>(i) < mSpritesInternal.size();
    image->SetSprite(own ? mSpritesInternal[static_cast<size_t>(i)] : mDefaultSprite);
}

void LocalizeImage::AddLanguage(LanguageCode language, std::string sprite) {
    const int i = HasTranslations(language);
    if (i >= 0) {
        // Sprites may be fewer than languages: for index 2 with one sprite the list grows to 3,
        // leaving index 1 empty.
        if (static_cast<size_t>(i) >= mSpritesInternal.size()) mSpritesInternal.resize(static_cast<size_t>(i) + 1);
        mSpritesInternal[static_cast<size_t>(i)] = std::move(sprite);
        return;
    }
    // Evens out the lengths first, so both additions land at the same index: with 3 languages and
    // 1 sprite, both go to index 3.
    mSpritesInternal.resize(mLanguagesInternal.size());
    mLanguagesInternal.push_back(language);
    mSpritesInternal.push_back(std::move(sprite));
}

void LocalizeImage::RemoveLanguage(LanguageCode language) {
    const int i = HasTranslations(language);
    if (i < 0) return;
    mLanguagesInternal.erase(mLanguagesInternal.begin() + i);
    if (static_cast<size_t>(i) < mSpritesInternal.size()) mSpritesInternal.erase(mSpritesInternal.begin() + i);
}

std::vector<LanguageCode> LocalizeImage::GetNotLocalizedLanguages() const {
    std::vector<LanguageCode> missing;
    for (int v = 0; v < kLanguageCodeCount; ++v) {
        const auto language = static_cast<LanguageCode>(v);
        if (language != LanguageCode::Unknown && HasTranslations(language) < 0) missing.push_back(language);
    }
    return missing;
}

}  // namespace Brimlark
