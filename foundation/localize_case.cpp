/*
 * Changes the letter case of UTF-8 text by decoding one code point at a time, mapping it and
 * encoding the result again. The three public text functions share one loop, Convert, and differ
 * in the mode they pass. The mapping sits in UpperOf and LowerOf, which work on single code points
 * by range arithmetic and know nothing of bytes. No state is kept, and the process locale plays no
 * part.
 */
#include "foundation/localize_case.h"

namespace Brimlark {
namespace {

/// Decodes the code point at `at`, moving `at` past it; false (and `at` moved by one byte) for an invalid sequence.
bool Decode(std::string_view s, size_t& at, char32_t& out) {
    // The lead byte tells how many continuation bytes follow and which of its low bits belong to
    // the code point. For the bytes 0xD0 0x9F it gives c = 0x10 and extra = 1, and the loop then
    // makes (0x10 << 6) | 0x1F = 0x41F.
    const auto b0 = static_cast<unsigned char>(s[at]);
    int extra;
    char32_t c;
    if (b0 < 0x80) {
        out = b0;
        ++at;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++at;
        return false;
    }
    // A sequence cut off by the end of the text must be caught before the loop reads its bytes. On
    // failure the position moves by one byte, not past the whole sequence, so a valid character
    // right after a broken lead byte is still decoded.
    if (at + static_cast<size_t>(extra) >= s.size()) {
        ++at;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    out = c;
    return true;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

/// Latin Extended-A pairs upper/lower as even/odd, except in two runs where the upper letter is odd.
bool OddIsUpperInLatinA(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

enum class Mode { Upper, Lower, First };

std::string Convert(std::string_view text, Mode mode) {
    std::string out;
    out.reserve(text.size() + 2);
    size_t at = 0;
    bool first = true;
    while (at < text.size()) {
        const size_t begin = at;
        char32_t c;
        if (!Decode(text, at, c)) {
            // Undecodable bytes use up the first position too: in First mode, a letter after a
            // stray byte keeps its case.
            out.append(text.substr(begin, at - begin));
            first = false;
            continue;
        }
        const bool change = mode == Mode::Upper || (mode == Mode::First && first);
        if (mode == Mode::Lower) {
            Encode(LowerOf(c), out);
        } else if (change && c == 0xDF) {
            out += "SS";  // sharp s has no single upper-case letter
        } else if (change) {
            Encode(UpperOf(c), out);
        } else {
            out.append(text.substr(begin, at - begin));
        }
        first = false;
    }
    return out;
}

// An undecodable byte counts as one character. The loop ends because Decode advances by at least
// one byte on success and on failure.
size_t CountCharacters(std::string_view text) {
    size_t n = 0, at = 0;
    char32_t c;
    while (at < text.size()) {
        Decode(text, at, c);
        ++n;
    }
    return n;
}

}  // namespace

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';  // dotless i
        // Letters without an even/odd partner must leave before the parity rule, which would turn
        // 0x149 into 0x148, a different letter.
        if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (OddIsUpperInLatinA(c)) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // 0x3C2 is left out because subtracting 0x20 would give 0x3A2, which is no letter. It shares
    // the capital 0x3A3 with 0x3C3, so going up and down again yields 0x3C3.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3AC && c <= 0x3CE) {
        switch (c) {
            case 0x3AC: return 0x386;
            case 0x3AD: return 0x388;
            case 0x3AE: return 0x389;
            case 0x3AF: return 0x38A;
            case 0x3CA: return 0x3AA;
            case 0x3CB: return 0x3AB;
            case 0x3CC: return 0x38C;
            case 0x3CD: return 0x38E;
            case 0x3CE: return 0x38F;
            default: return c;
        }
    }
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Here the upper letter is even and its lower letter the next odd code, so 0x461 becomes
    // 0x460. Codes between the three ranges come back unchanged.
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c % 2 == 1) ? c - 1 : c;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // Has to come before the Latin Extended-A block, whose parity rule would turn 0x178 into
    // 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (OddIsUpperInLatinA(c)) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    switch (c) {
        case 0x386: return 0x3AC;
        case 0x388: return 0x3AD;
        case 0x389: return 0x3AE;
        case 0x38A: return 0x3AF;
        case 0x3AA: return 0x3CA;
        case 0x3AB: return 0x3CB;
        case 0x38C: return 0x3CC;
        case 0x38E: return 0x3CD;
        case 0x38F: return 0x3CE;
        default: break;
    }
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c % 2 == 0) ? c + 1 : c;
    return c;
}

std::string Utf8ToUpper(std::string_view text) { return Convert(text, Mode::Upper); }
std::string Utf8ToLower(std::string_view text) { return Convert(text, Mode::Lower); }

std::string Utf8FirstLetterToUpper(std::string_view text) {
    if (CountCharacters(text) < 2) return Convert(text, Mode::Upper);
    return Convert(text, Mode::First);
}

}  // namespace Brimlark
