/*
 * Turns a locale name into a country code and looks that code up in a fixed list. A name without a
 * usable country gives an empty text, which IsConsentRegionCountry answers with false.
 */
#include "services/consent_region.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace Services {

std::string CountryOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; some systems write a hyphen for the underscore.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    // By here "sr_RS.UTF-8@latin" is cut to "sr_RS": a mark that is absent gives npos, so the
    // minimum is the earlier mark, or the whole name when there is neither.
    const size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos) return {};
    const std::string_view territory = locale.substr(separator + 1);
    // Exactly two letters pass, so a territory of digits, as in "es_419", gives no country.
    if (territory.size() != 2 || !std::all_of(territory.begin(), territory.end(),
                                              [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
        return {};
    std::string country(territory);
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values.
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

bool IsConsentRegionCountry(std::string_view country) {
    static constexpr std::array<std::string_view, 30> kCountries = {
        // the European Union
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU",
        "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE",
        // the rest of the European Economic Area
        "IS", "LI", "NO"};
    if (country.size() != 2) return false;
    std::string upper(country);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::find(kCountries.begin(), kCountries.end(), upper) != kCountries.end();
}

std::string EnvironmentLocale() {
    // A variable that is set but empty is skipped like an unset one, and the next name is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace Services
