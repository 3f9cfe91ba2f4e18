#include "app/options.h"

#include <charconv>
#include <cmath>

namespace App {

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, seed, 10);
    if (text.empty() || last != end || error != std::errc()) return std::nullopt;
    return seed;
}

std::optional<double> ParseFiniteNumber(const std::string& text, double low, double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || last != end || error != std::errc() || !std::isfinite(value)) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    constexpr int kSmallest = 16, kLargest = 8192;
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto side = [&](size_t from, size_t to) -> std::optional<int> {
        int value = 0;
        const char* begin = text.data() + from;
        const char* end = text.data() + to;
        const auto [last, error] = std::from_chars(begin, end, value, 10);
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
