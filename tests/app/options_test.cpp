// The command line's numbers: a seed is a decimal number in 64 bits and nothing else; times are finite; a window
// size is two sides in pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/options.h"

namespace {

// Checks the three command-line number parsers by comparing their optional results with expected
// values; a refused text gives an empty optional. Seeds and window sizes run through tables of
// text and result, times through single calls with a lower and an upper bound. The tests share no
// state, so their order does not matter.
TEST(OptionsTest, ASeedIsDecimalDigitsThatFitIn64Bits) {
    const struct {
        const char* text;
        std::optional<uint64_t> seed;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
        {"18446744073709551616", std::nullopt},  // one past: refused, not wrapped
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"", std::nullopt},
    };
    // The quotes in the failure message make an empty text or a stray space visible.
    for (const auto& c : cases) EXPECT_EQ(App::ParseSeed(c.text), c.seed) << '"' << c.text << '"';
}

TEST(OptionsTest, TimesMustBeFiniteAndInRange) {
    EXPECT_EQ(App::ParseFiniteNumber("2.5", 0, 10), 2.5);
    EXPECT_EQ(App::ParseFiniteNumber("0", 0, 10), 0.0);
    EXPECT_EQ(App::ParseFiniteNumber(".5", 0, 10), 0.5);
    EXPECT_EQ(App::ParseFiniteNumber("2.", 0, 10), 2.0);
    // The upper bound is inclusive: 1e1 is exactly 10 and is accepted.
    EXPECT_EQ(App::ParseFiniteNumber("1e1", 0, 10), 10.0);
    EXPECT_EQ(App::ParseFiniteNumber("-25E-1", -5, 0), -2.5);
    // Each text must be refused for the range 0 to 10: 11 and -0.5 are numbers but lie outside it,
    // 1e999 is beyond a double, and 3s starts with a number but has a letter left over.
    for (const char* text :
         {"inf", "-inf", "nan", "1e999", "11", "-0.5", "", "3s", "+2", " 2", "2 ", "0x1p1", "1e", ".", "-", "1.2.3"})
        EXPECT_FALSE(App::ParseFiniteNumber(text, 0, 10)) << text;
}

TEST(OptionsTest, AWindowSizeIsTwoSidesInPixels) {
    const struct {
        const char* text;
        std::optional<App::WindowSize> size;
    } cases[] = {
        {"540x960", App::WindowSize{540, 960}},
        {"16x8192", App::WindowSize{16, 8192}},
        {"15x960", std::nullopt},    // too small
        {"540x8193", std::nullopt},  // too large
        {"540X960", std::nullopt},
        {"540x", std::nullopt},
        {"x960", std::nullopt},
        {"-540x960", std::nullopt},
        {"540x960x2", std::nullopt},
        {"540 x 960", std::nullopt},
        {"99999999999x960", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(App::ParseWindowSize(c.text), c.size) << '"' << c.text << '"';
}

}  // namespace
