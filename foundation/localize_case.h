#pragma once
// Letter case of translated texts, in UTF-8: Latin (with the accented letters of Western and Central European
// languages), Greek and Cyrillic change case; every other character is kept as it is. Byte sequences that are not
// valid UTF-8 are copied unchanged.
#include <string>
#include <string_view>

namespace Brimlark {

/// "full" -> "FULL", "полный" -> "ПОЛНЫЙ", "straße" -> "STRASSE".
std::string Utf8ToUpper(std::string_view text);
/// "PLAY" -> "play", "ИГРАТЬ" -> "играть".
std::string Utf8ToLower(std::string_view text);
/// The first character upper-cased, the rest kept; a text of fewer than 2 characters is upper-cased whole.
std::string Utf8FirstLetterToUpper(std::string_view text);

/// The upper / lower case of one code point (itself when it has none).
char32_t UpperOf(char32_t c);
char32_t LowerOf(char32_t c);

}  // namespace Brimlark
