#pragma once
// The device's language, from the locales the system prefers.
#include <string_view>

#include "foundation/localizator.h"

namespace Brimlark {

/// The language of an ISO 639 language code and an optional ISO 3166 country ("pt", "BR"; "zh", "TW"). Chinese is
/// Simplified for China and Singapore, Traditional for Taiwan, Hong Kong and Macao, and plain Chinese otherwise.
/// Unknown for a code the enumeration lacks.
LanguageCode LanguageFromLocale(std::string_view language, std::string_view country = {});
/// The language of a POSIX locale name such as "pt_BR.UTF-8", "sr@latin" or "en-US"; Unknown for "C", "POSIX" or "".
LanguageCode LanguageFromLocaleName(std::string_view locale);
/// What the system reports now: SDL's first preferred locale, else $LC_ALL, $LC_MESSAGES or $LANG.
LanguageCode SystemLanguage();

}  // namespace Brimlark
