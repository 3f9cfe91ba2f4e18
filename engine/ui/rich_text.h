#pragma once
// Decoding of a UI text into coloured code points: UTF-8, with colour tags <color=#rrggbb>...</color> (or #rrggbbaa)
// that nest. "<<" shows one "<" and never starts a tag, so a text from outside (a player's name) is shown as typed
// once it has gone through EscapeRichText. A tag that is not well formed is shown as the characters it is made of;
// bytes that are not UTF-8 show as U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine::UI {

struct ColoredChar {
    char32_t codepoint = 0;
    glm::vec4 color{1};
};

/// Appends the characters of `text` to `out` (which keeps its capacity from call to call); characters outside any
/// tag get `baseColor`, a tag's characters its colour (its alpha times the base alpha).
void DecodeRichText(std::string_view text, const glm::vec4& baseColor, std::vector<ColoredChar>& out);
/// `text` with every "<" doubled, so that a rich text shows it exactly as it is, tags and all.
std::string EscapeRichText(std::string_view text);
/// Appends `text`'s code points to `out` without reading tags (for the typed text of an input field).
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
/// Reads the code point at byte `offset` of UTF-8 `text` (which must be before its end) and moves `offset` past it;
/// bytes that are not UTF-8 read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& offset);
/// Number of code points in UTF-8 `text`.
size_t CountCodepoints(std::string_view text);
/// Byte offset of code point `index` in UTF-8 `text` (its size when `index` is past the end).
size_t ByteOffsetOfCodepoint(std::string_view text, size_t index);

}  // namespace Engine::UI
