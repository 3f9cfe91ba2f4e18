/*
 * Turns option text into numbers and sizes, giving no value instead of a partial or clamped
 * result. Each parser demands that the whole text is consumed, so trailing characters are an
 * error. The integer parsers rely on from_chars, which ignores the locale and skips no spaces; the
 * decimal one checks the grammar itself before calling strtod.
 */
#include "app/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace App {

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, seed, 10);
    // For an unsigned type from_chars accepts no sign. "12a" stops before the end, and
    // 18446744073709551616, one past the maximum, reports an error.
    if (text.empty() || last != end || error != std::errc()) return std::nullopt;
    return seed;
}

namespace {

/// A plain decimal number: an optional minus, digits with an optional point, an optional exponent ("-1.5e3", ".5",
/// "2."). No sign plus, spaces, hexadecimal or words.
bool IsPlainDecimal(const std::string& text) {
    size_t i = 0;
    // Advances i past a run of digits and returns its length, which may be 0.
    const auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on both sides of the point are added up: ".5" gives 0 + 1, "2." gives 1 + 0, and a
    // lone "." gives 0 and is refused.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::optional<double> ParseFiniteNumber(const std::string& text, double low, double high) {
    // Needed first because strtod itself accepts leading spaces, hexadecimal and words such as
    // "inf".
    if (!IsPlainDecimal(text)) return std::nullopt;
    // The program never changes the C locale, so the decimal point is '.'.
    errno = 0;
    // strtod reports a range error through errno but never clears it, hence the reset beforehand.
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    constexpr int kSmallest = 16, kLargest = 8192;
    // Splits at the first x; in "540x960x2" the second one stays in the height and makes it fail.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto side = [&](size_t from, size_t to) -> std::optional<int> {
        int value = 0;
        const char* begin = text.data() + from;
        const char* end = text.data() + to;
        const auto [last, error] = std::from_chars(begin, end, value, 10);
        // The empty test comes first, so *begin is not read for a missing side as in "x960".
        if (begin == end || last != end || error != std::errc() || *begin == '-') return std::nullopt;
        if (value < kSmallest || value > kLargest) return std::nullopt;
        return value;
    };
    const auto width = side(0, x);
    const auto height = side(x + 1, text.size());
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace App
