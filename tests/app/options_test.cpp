// The command line's numbers: a seed is a decimal number in 64 bits and nothing else; times are finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/options.h"

namespace {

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
    for (const auto& c : cases) EXPECT_EQ(App::ParseSeed(c.text), c.seed) << '"' << c.text << '"';
}

TEST(OptionsTest, TimesMustBeFiniteAndInRange) {
    EXPECT_EQ(App::ParseFiniteNumber("2.5", 0, 10), 2.5);
    EXPECT_EQ(App::ParseFiniteNumber("0", 0, 10), 0.0);
    for (const char* text : {"inf", "-inf", "nan", "1e999", "11", "-0.5", "", "3s"})
        EXPECT_FALSE(App::ParseFiniteNumber(text, 0, 10)) << text;
}

}  // namespace
