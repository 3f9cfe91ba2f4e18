/*
 * Decodes UTF-8 text into code points, with or without colour tags, and converts between character
 * and byte positions. DecodeRichText walks the text once, keeping a stack of colours whose bottom
 * entry is the base colour; what is not a tag or an escape goes through NextCodepoint. Malformed
 * bytes become the replacement character, and each step moves the index forward, so the decoding
 * loops end on any input.
 */
#include "engine/ui/rich_text.h"

#include <array>

namespace Engine::UI {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxColorDepth = 8;  // deeper tags keep the colour of the eighth

}  // namespace

// Needs i < s.size(), since the first byte is read unchecked; on return i is at the next byte to
// decode.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // One replacement character stands for all the bytes that remain.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
        i = s.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so it is decoded next: C3 41 gives a
            // replacement and then "A".
            i += static_cast<size_t>(k);
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written in more bytes than they need (C0 80 would be 0), values past the
    // Unicode range, and surrogates.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Parses "<color=#rrggbb>" or "<color=#rrggbbaa>" at the start of `s`; its length, or 0 when it is not one.
size_t ParseOpenTag(std::string_view s, glm::vec4& color) {
    constexpr std::string_view kOpen = "<color=#";
    if (s.substr(0, kOpen.size()) != kOpen) return 0;
    size_t digits = 0;
    while (kOpen.size() + digits < s.size() && HexDigit(s[kOpen.size() + digits]) >= 0) ++digits;
    if ((digits != 6 && digits != 8) || kOpen.size() + digits >= s.size() || s[kOpen.size() + digits] != '>') return 0;
    // Alpha stays 1 when the tag has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < digits / 2; ++c)
        channels[c] =
            static_cast<float>(HexDigit(s[kOpen.size() + 2 * c]) * 16 + HexDigit(s[kOpen.size() + 2 * c + 1])) / 255.0f;
    color = {channels[0], channels[1], channels[2], channels[3]};
    return kOpen.size() + digits + 1;
}
}  // namespace

void DecodeRichText(std::string_view text, const glm::vec4& baseColor, std::vector<ColoredChar>& out) {
    std::array<glm::vec4, kMaxColorDepth + 1> stack{};
    int depth = 0;
    stack[0] = baseColor;
    constexpr std::string_view kClose = "</color>";
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Tested before the tags, so "<<color=#FF0000>" shows the tag as plain text.
            if (i + 1 < text.size() && text[i + 1] == '<') {  // an escaped "<"
                out.push_back({'<', stack[static_cast<size_t>(depth)]});
                i += 2;
                continue;
            }
            glm::vec4 color;
            if (const size_t length = ParseOpenTag(text.substr(i), color)) {
                // Tagged text fades with the rest: a tag alpha of 0.5 under a base alpha of 0.5
                // gives 0.25.
                color.a *= baseColor.a;
                if (depth < kMaxColorDepth) ++depth;
                stack[static_cast<size_t>(depth)] = color;
                i += length;
                continue;
            }
            // With no tag open, a closing tag is shown as text, which keeps depth from going below
            // 0.
            if (depth > 0 && text.substr(i, kClose.size()) == kClose) {
                --depth;
                i += kClose.size();
                continue;
            }
        }
        out.push_back({NextCodepoint(text, i), stack[static_cast<size_t>(depth)]});
    }
}

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped.push_back(c);
        // DecodeRichText turns the pair back into one: "a<b" becomes "a<<b" and is shown as "a<b".
        if (c == '<') escaped.push_back('<');
    }
    return escaped;
}

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < text.size()) out.push_back(NextCodepoint(text, i));
}

size_t CountCodepoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// Counts lead bytes, so the offset never falls inside a well-formed character; an index at or past
// the count gives the text's size.
size_t ByteOffsetOfCodepoint(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == index) return i;
            ++seen;
        }
    return text.size();
}

}  // namespace Engine::UI
