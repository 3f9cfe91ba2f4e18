#pragma once
// Whether the player is in the region where consent to personalised advertising must be asked: the countries of the
// European Union and the European Economic Area, told by the country of the locale ("de_DE.UTF-8" is Germany), unless
// the consent settings fix the answer.
#include <string>
#include <string_view>

namespace Services {

/// The country of a locale name in upper case ("de_DE.UTF-8" and "de-de" give "DE"); empty when the name has none
/// ("C", "POSIX", "en").
std::string CountryOfLocale(std::string_view locale);
/// Whether a two-letter country code (any case) is in the consent region.
bool IsConsentRegionCountry(std::string_view country);
/// The locale the player's environment names: LC_ALL, else LC_MESSAGES, else LANG (empty when none is set).
std::string EnvironmentLocale();

}  // namespace Services
