#pragma once
// Two-sample statistics for comparing the results of two builds over the same seeds: mean and standard error, the
// Kolmogorov-Smirnov distance between the two empirical distributions, and its p-value two ways: the asymptotic
// Kolmogorov distribution (with the small-sample correction of Stephens) and a permutation test, which stays exact
// when the values have ties (places and kills are small integers, so they have many).
#include <cstdint>
#include <span>
#include <vector>

namespace SimCompare {

struct Summary {
    size_t n = 0;
    double mean = 0;
    /// The standard error of the mean: the sample standard deviation (n - 1) over the square root of n; 0 for n < 2.
    double standardError = 0;
};

Summary Summarize(std::span<const double> values);

/// The largest gap between the two empirical distribution functions, evaluated after every run of equal values
/// (so ties count once, at their value). 0 when either sample is empty.
double KolmogorovSmirnovD(std::span<const double> a, std::span<const double> b);

/// P(K > lambda) for the Kolmogorov distribution K (the limit of sqrt(n) D): 1 at lambda <= 0.
double KolmogorovTail(double lambda);

/// The asymptotic p-value of a two-sample distance D between samples of sizes n and m:
/// KolmogorovTail((sqrt(ne) + 0.12 + 0.11 / sqrt(ne)) D) with ne = n m / (n + m). Conservative when there are ties.
double KolmogorovSmirnovAsymptoticP(double d, size_t n, size_t m);

/// The permutation p-value of the distance between a and b: the share of relabellings of the pooled values into
/// groups of the same sizes whose distance is at least the observed one. All relabellings when there are at most
/// `exactLimit` of them; otherwise `draws` random ones from a generator seeded with `seed`, counted as
/// (hits + 1) / (draws + 1). 1 when either sample is empty.
double KolmogorovSmirnovPermutationP(std::span<const double> a, std::span<const double> b, int draws = 20000,
                                     uint64_t seed = 1, uint64_t exactLimit = 200000);

}  // namespace SimCompare
