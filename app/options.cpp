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

}  // namespace App
