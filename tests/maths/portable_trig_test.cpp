// The program's own float trigonometry (engine/maths/portable_trig.cpp, linked into this test program as into the
// game): within one unit in the last place of the exact value over the ranges the game uses and far beyond, and the
// C standard's answers at zeros, infinities, NaN and outside the domain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// The distance in representable floats between two finite floats.
int64_t UlpsApart(float a, float b) {
    // Maps a float's bits to an integer that grows with its value. Positive floats already sort by
    // their bits; negative ones sort backwards, so they are mirrored below zero. -0 has the bits
    // INT32_MIN and maps to 0 like +0, and the negative float closest to zero maps to -1.
    const auto ordered = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        // The result is 64 bits wide because the distance between a large negative and a large
        // positive float does not fit in 32.
        return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
    };
    return std::llabs(ordered(a) - ordered(b));
}

// The two functions are wrapped alike so that one loop can test them all; those of two arguments
// are swept over one with the other fixed.
struct Sweep {
    const char* name;
    std::function<float(float)> portable;
    std::function<long double(long double)> exact;  // long double: far more precise than float
    float low, high;
};

TEST(PortableTrigTest, EveryResultIsWithinOneUlpOfTheExactValue) {
    // The tangent stops at 1.5, short of its pole at pi / 2 = 1.5708, while asinf and acosf cover
    // their whole domain.
    const Sweep sweeps[] = {
        {"sinf", [](float x) { return sinf(x); }, [](long double x) { return sinl(x); }, -1000, 1000},
        {"cosf", [](float x) { return cosf(x); }, [](long double x) { return cosl(x); }, -1000, 1000},
        {"sinf large", [](float x) { return sinf(x); }, [](long double x) { return sinl(x); }, 1e6f, 1e7f},
        {"tanf", [](float x) { return tanf(x); }, [](long double x) { return tanl(x); }, -1.5f, 1.5f},
        {"atanf", [](float x) { return atanf(x); }, [](long double x) { return atanl(x); }, -100, 100},
        {"asinf", [](float x) { return asinf(x); }, [](long double x) { return asinl(x); }, -1, 1},
        {"acosf", [](float x) { return acosf(x); }, [](long double x) { return acosl(x); }, -1, 1},
        {"atan2f(x, 0.3)", [](float x) { return atan2f(x, 0.3f); }, [](long double x) { return atan2l(x, 0.3L); }, -10,
         10},
        {"atan2f(0.7, x)", [](float x) { return atan2f(0.7f, x); }, [](long double x) { return atan2l(0.7L, x); }, -10,
         10},
    };
    for (const Sweep& s : sweeps) {
        constexpr int kSteps = 200000;
        // Both ends are included. For -1000 to 1000 the points are 0.01 apart.
        for (int i = 0; i <= kSteps; ++i) {
            const float x = s.low + (s.high - s.low) * (static_cast<float>(i) / kSteps);
            // The exact function is given the float x itself, already rounded, so only the error
            // of the function counts and not that of the sample point.
            const float exact = static_cast<float>(s.exact(x));
            const float got = s.portable(x);
            ASSERT_LE(UlpsApart(got, exact), 1) << s.name << " at " << x << ": " << got << " against " << exact;
        }
    }
}

TEST(PortableTrigTest, SpecialValuesFollowTheCStandard) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kPi = 3.14159265f;
    const struct {
        const char* what;
        float got, expected;
    } cases[] = {
        {"sinf(0)", sinf(0.0f), 0.0f},
        {"sinf(-0)", sinf(-0.0f), -0.0f},
        {"cosf(0)", cosf(0.0f), 1.0f},
        {"atanf(inf)", atanf(kInf), kPi / 2},
        {"atanf(-inf)", atanf(-kInf), -kPi / 2},
        {"atan2f(0, 0)", atan2f(0.0f, 0.0f), 0.0f},
        {"atan2f(-0, 0)", atan2f(-0.0f, 0.0f), -0.0f},
        {"atan2f(0, -0)", atan2f(0.0f, -0.0f), kPi},
        {"atan2f(-0, -1)", atan2f(-0.0f, -1.0f), -kPi},
        {"atan2f(1, 0)", atan2f(1.0f, 0.0f), kPi / 2},
        {"atan2f(-1, -0)", atan2f(-1.0f, -0.0f), -kPi / 2},
        {"atan2f(1, -inf)", atan2f(1.0f, -kInf), kPi},
        {"atan2f(inf, inf)", atan2f(kInf, kInf), kPi / 4},
        {"asinf(1)", asinf(1.0f), kPi / 2},
        {"acosf(-1)", acosf(-1.0f), kPi},
        {"acosf(1)", acosf(1.0f), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
        // Equality holds between 0 and -0, so the sign needs its own check. It tells atan2f(-0, 0)
        // = -0 from a plain 0.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
    // NaN is equal to nothing, not even itself, so these results cannot go into the table above.
    for (const float nan :
         {sinf(kInf), cosf(-kInf), tanf(kInf), sinf(kNan), atanf(kNan), atan2f(kNan, 1.0f), asinf(1.5f), acosf(-2.0f)})
        EXPECT_TRUE(std::isnan(nan));
    float s = 0, c = 0;
    // The combined call must give exactly the bits of the separate ones here, with no tolerance.
    sincosf(0.5f, &s, &c);
    EXPECT_EQ(s, sinf(0.5f));
    EXPECT_EQ(c, cosf(0.5f));
}

}  // namespace
