// The statistics of crowd_simcompare against known values: the Kolmogorov distribution's tail at its tabulated
// quantiles (both of its series, either side of where the code switches), the distance with ties and unequal sizes,
// the exact permutation p-value of small separated samples, and the random permutation test against the exact one.
#include <gtest/gtest.h>

#include <vector>

#include "two_sample.h"

namespace {

using namespace SimCompare;

TEST(TwoSampleTest, TheKolmogorovTailMatchesItsTable) {
    struct Case {
        double lambda, tail;
    };
    // P(K > lambda) from the alternating series summed to 100 terms (lambda 0.8276 is about the median, 1.3581 the 5%
    // point, 1.6276 the 1% point).
    const Case cases[] = {{0.5, 0.963945},    {0.8276, 0.499958}, {1.0, 0.270000},    {1.18, 0.123454},
                          {1.2238, 0.100023}, {1.3581, 0.050000}, {1.6276, 0.010002}, {1.9495, 0.001000}};
    for (const Case& c : cases) EXPECT_NEAR(KolmogorovTail(c.lambda), c.tail, 2e-6) << "lambda " << c.lambda;
    EXPECT_EQ(KolmogorovTail(0), 1);
    EXPECT_EQ(KolmogorovTail(-1), 1);
    EXPECT_NEAR(KolmogorovTail(1.1799999), KolmogorovTail(1.18), 1e-6) << "the two series meet";
    EXPECT_LT(KolmogorovTail(4), 1e-12);
}

TEST(TwoSampleTest, TheAsymptoticPValueUsesTheEffectiveSampleSize) {
    // n = m = 200: ne = 100, lambda = (10 + 0.12 + 0.011) D.
    EXPECT_NEAR(KolmogorovSmirnovAsymptoticP(0.134, 200, 200), KolmogorovTail(10.131 * 0.134), 1e-9);
    EXPECT_NEAR(KolmogorovSmirnovAsymptoticP(1.3581 / 10.131, 200, 200), 0.05, 1e-4);
    EXPECT_EQ(KolmogorovSmirnovAsymptoticP(0.5, 0, 10), 1);
}

TEST(TwoSampleTest, TheDistanceCountsTiesOnceAtTheirValue) {
    struct Case {
        const char* what;
        std::vector<double> a, b;
        double d;
    };
    const Case cases[] = {
        {"apart", {1, 2, 3}, {4, 5, 6}, 1},
        {"equal", {3, 1, 2}, {1, 2, 3}, 0},
        {"ties inside both", {0, 0, 1}, {0, 1, 1}, 1.0 / 3},
        {"unequal sizes", {1}, {1, 2}, 0.5},
        {"interleaved", {1, 3, 5, 7}, {2, 4, 6, 8}, 0.25},
        {"an empty side", {}, {1}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(KolmogorovSmirnovD(c.a, c.b), c.d, 1e-12) << c.what;
}

TEST(TwoSampleTest, ThePermutationPValueIsExactForSmallSamples) {
    // Of the C(6,3) = 20 ways to split six values in three and three, two put the groups wholly apart.
    EXPECT_NEAR(KolmogorovSmirnovPermutationP(std::vector<double>{1, 2, 3}, std::vector<double>{4, 5, 6}), 2.0 / 20,
                1e-12);
    EXPECT_NEAR(KolmogorovSmirnovPermutationP(std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{6, 7, 8, 9, 10}),
                2.0 / 252, 1e-12);
    EXPECT_EQ(KolmogorovSmirnovPermutationP(std::vector<double>{2, 2, 2}, std::vector<double>{2, 2}), 1)
        << "all values tied: no split is farther apart";
}

TEST(TwoSampleTest, TheRandomPermutationTestAgreesWithTheExactOne) {
    const std::vector<double> a = {0, 1, 1, 2, 3, 3, 4, 6}, b = {2, 3, 4, 4, 5, 6, 6, 7};  // C(16,8) = 12870 splits
    const double exact = KolmogorovSmirnovPermutationP(a, b);
    const double drawn = KolmogorovSmirnovPermutationP(a, b, 40000, 7, /*exactLimit=*/0);
    EXPECT_GT(exact, 0.01);
    EXPECT_LT(exact, 0.5);
    EXPECT_NEAR(drawn, exact, 0.01);
    EXPECT_EQ(drawn, KolmogorovSmirnovPermutationP(a, b, 40000, 7, 0)) << "the same seed draws the same";
}

TEST(TwoSampleTest, SummaryGivesTheMeanAndItsStandardError) {
    const Summary s = Summarize(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9});
    EXPECT_EQ(s.n, 8u);
    EXPECT_DOUBLE_EQ(s.mean, 5);
    EXPECT_NEAR(s.standardError, 0.755929, 1e-6);  // sqrt(32 / 7) / sqrt(8)
    EXPECT_EQ(Summarize(std::vector<double>{3}).standardError, 0);
    EXPECT_EQ(Summarize(std::vector<double>{}).n, 0u);
}

}  // namespace
