/*
 * Turns locale settings into a LanguageCode. SystemLanguage asks SDL first and passes the language
 * and country to LanguageFromLocale. When that yields Unknown it reads environment variables,
 * whose combined names LanguageFromLocaleName splits before handing the parts to the same
 * function. Matching ignores case, and the country matters for Chinese alone. Nothing is cached,
 * so a call sees the settings as they are then.
 */
#include "foundation/localize_device_language.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Brimlark {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for most negative values, which a plain char can hold for bytes
    // above 0x7F, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Iso {
    const char* code;
    LanguageCode language;
};

// Codes here must be lower case, because the lookup compares them with lowered input. Several
// codes may share a language (he and iw). Chinese is absent because LanguageFromLocale settles it
// by country or script before the search.
constexpr Iso kIso[] = {
    {"af", LanguageCode::Afrikaans},     {"ar", LanguageCode::Arabic},        {"eu", LanguageCode::Basque},
    {"be", LanguageCode::Belarusian},    {"bg", LanguageCode::Bulgarian},     {"ca", LanguageCode::Catalan},
    {"cs", LanguageCode::Czech},         {"da", LanguageCode::Danish},        {"nl", LanguageCode::Dutch},
    {"en", LanguageCode::English},       {"et", LanguageCode::Estonian},      {"fo", LanguageCode::Faroese},
    {"fi", LanguageCode::Finnish},       {"fr", LanguageCode::French},        {"de", LanguageCode::German},
    {"el", LanguageCode::Greek},         {"he", LanguageCode::Hebrew},        {"iw", LanguageCode::Hebrew},
    {"hu", LanguageCode::Hungarian},     {"is", LanguageCode::Icelandic},     {"id", LanguageCode::Indonesian},
    {"in", LanguageCode::Indonesian},    {"it", LanguageCode::Italian},       {"ja", LanguageCode::Japanese},
    {"ko", LanguageCode::Korean},        {"lv", LanguageCode::Latvian},       {"lt", LanguageCode::Lithuanian},
    {"no", LanguageCode::Norwegian},     {"nb", LanguageCode::Norwegian},     {"nn", LanguageCode::Norwegian},
    {"pl", LanguageCode::Polish},        {"pt", LanguageCode::Portuguese},    {"ro", LanguageCode::Romanian},
    {"ru", LanguageCode::Russian},       {"sh", LanguageCode::SerboCroatian}, {"sr", LanguageCode::SerboCroatian},
    {"hr", LanguageCode::SerboCroatian}, {"bs", LanguageCode::SerboCroatian}, {"sk", LanguageCode::Slovak},
    {"sl", LanguageCode::Slovenian},     {"es", LanguageCode::Spanish},       {"sv", LanguageCode::Swedish},
    {"th", LanguageCode::Thai},          {"tr", LanguageCode::Turkish},       {"uk", LanguageCode::Ukrainian},
    {"vi", LanguageCode::Vietnamese},
};

}  // namespace

LanguageCode LanguageFromLocale(std::string_view language, std::string_view country) {
    const std::string code = Lower(language);
    if (code == "zh") {
        const std::string where = Lower(country);
        if (where == "cn" || where == "sg" || where == "hans") return LanguageCode::ChineseSimplified;
        if (where == "tw" || where == "hk" || where == "mo" || where == "hant") return LanguageCode::ChineseTraditional;
        return LanguageCode::Chinese;
    }
    for (const Iso& iso : kIso)
        if (code == iso.code) return iso.language;
    return LanguageCode::Unknown;
}

LanguageCode LanguageFromLocaleName(std::string_view locale) {
    // "pt_BR.UTF-8@euro": language, then country (or script) after "_" or "-", then encoding and modifier.
    const size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    const size_t split = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, split);
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // "zh-Hant-TW": a script before the country.
    if (const size_t next = rest.find_first_of("_-"); next != std::string_view::npos && Lower(language) == "zh") {
        // For zh-Hant-TW, rest is Hant-TW and the script wins, leaving Hant. With another script,
        // as in zh-Latn-CN, the script is dropped and CN decides.
        const std::string script = Lower(rest.substr(0, next));
        if (script == "hans" || script == "hant")
            rest = rest.substr(0, next);
        else
            rest = rest.substr(next + 1);
    }
    return LanguageFromLocale(language, rest);
}

LanguageCode SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        LanguageCode found = LanguageCode::Unknown;
        // The country may be null, and a string_view must not be built from a null pointer. Later
        // entries of the list are not consulted.
        if (locales[0].language)
            found = LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
        // The caller owns the list SDL returns. found is a plain value, so it outlives the free.
        SDL_free(locales);
        if (found != LanguageCode::Unknown) return found;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when it maps to Unknown: with
        // LC_ALL=C, LANG is not read.
        if (value && *value) return LanguageFromLocaleName(value);
    }
    return LanguageCode::Unknown;
}

}  // namespace Brimlark
