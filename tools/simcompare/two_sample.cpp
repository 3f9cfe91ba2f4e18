#include "two_sample.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace SimCompare {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// The distance over pooled values sorted once, with `inA` telling which sample each came from.
double DistanceOfLabels(const std::vector<double>& pooled, const std::vector<uint8_t>& inA, size_t n, size_t m) {
    size_t seenA = 0, seenB = 0;
    double d = 0;
    for (size_t i = 0; i < pooled.size(); ++i) {
        (inA[i] ? seenA : seenB) += 1;
        if (i + 1 < pooled.size() && pooled[i + 1] == pooled[i]) continue;  // the whole run of equal values first
        d = std::max(d, std::abs(static_cast<double>(seenA) / static_cast<double>(n) -
                                 static_cast<double>(seenB) / static_cast<double>(m)));
    }
    return d;
}

/// Number of ways to choose k of n, or `limit + 1` once it passes `limit`.
uint64_t ChooseCapped(uint64_t n, uint64_t k, uint64_t limit) {
    k = std::min(k, n - k);
    double c = 1;
    for (uint64_t i = 1; i <= k; ++i) {
        c = c * static_cast<double>(n - k + i) / static_cast<double>(i);
        if (c > static_cast<double>(limit)) return limit + 1;
    }
    return static_cast<uint64_t>(std::llround(c));
}

}  // namespace

Summary Summarize(std::span<const double> values) {
    Summary s;
    s.n = values.size();
    if (s.n == 0) return s;
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(s.n);
    if (s.n < 2) return s;
    double squares = 0;
    for (const double v : values) squares += (v - s.mean) * (v - s.mean);
    s.standardError = std::sqrt(squares / static_cast<double>(s.n - 1)) / std::sqrt(static_cast<double>(s.n));
    return s;
}

double KolmogorovSmirnovD(std::span<const double> a, std::span<const double> b) {
    if (a.empty() || b.empty()) return 0;
    std::vector<double> x(a.begin(), a.end()), y(b.begin(), b.end());
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    size_t i = 0, j = 0;
    double d = 0;
    while (i < x.size() || j < y.size()) {
        const double v = j == y.size() || (i < x.size() && x[i] <= y[j]) ? x[i] : y[j];
        while (i < x.size() && x[i] == v) ++i;
        while (j < y.size() && y[j] == v) ++j;
        d = std::max(d, std::abs(static_cast<double>(i) / static_cast<double>(x.size()) -
                                 static_cast<double>(j) / static_cast<double>(y.size())));
    }
    return d;
}

double KolmogorovTail(double lambda) {
    if (!(lambda > 0)) return 1;
    if (lambda < 1.18) {
        // The theta-function form converges fast for small lambda: K(l) = sqrt(2 pi)/l sum exp(-(2k-1)^2 pi^2/(8 l^2)).
        const double y = std::exp(-kPi * kPi / (8 * lambda * lambda));
        double sum = 0;
        for (int k = 1; k <= 7; ++k) sum += std::pow(y, (2 * k - 1) * (2 * k - 1));
        return std::clamp(1 - std::sqrt(2 * kPi) / lambda * sum, 0.0, 1.0);
    }
    // Q(l) = 2 sum (-1)^(k-1) exp(-2 k^2 l^2), a few terms suffice above 1.18.
    double sum = 0;
    for (int k = 1; k <= 10; ++k) sum += (k % 2 ? 2.0 : -2.0) * std::exp(-2.0 * k * k * lambda * lambda);
    return std::clamp(sum, 0.0, 1.0);
}

double KolmogorovSmirnovAsymptoticP(double d, size_t n, size_t m) {
    if (n == 0 || m == 0) return 1;
    const double ne = static_cast<double>(n) * static_cast<double>(m) / static_cast<double>(n + m);
    const double root = std::sqrt(ne);
    return KolmogorovTail((root + 0.12 + 0.11 / root) * d);
}

double KolmogorovSmirnovPermutationP(std::span<const double> a, std::span<const double> b, int draws, uint64_t seed,
                                     uint64_t exactLimit) {
    if (a.empty() || b.empty()) return 1;
    const size_t n = a.size(), m = b.size();
    std::vector<std::pair<double, uint8_t>> tagged;
    for (const double v : a) tagged.emplace_back(v, 1);
    for (const double v : b) tagged.emplace_back(v, 0);
    std::sort(tagged.begin(), tagged.end());
    std::vector<double> pooled;
    std::vector<uint8_t> labels;
    for (const auto& [v, label] : tagged) {
        pooled.push_back(v);
        labels.push_back(label);
    }
    // A relabelling that ties the observed distance up to rounding counts as reaching it.
    const double observed = DistanceOfLabels(pooled, labels, n, m) - 1e-12;

    const uint64_t ways = ChooseCapped(n + m, n, exactLimit);
    if (ways <= exactLimit) {
        // Every choice of which n of the pooled positions are a's, in lexicographic order.
        std::vector<uint8_t> choice(n + m, 0);
        std::fill(choice.begin(), choice.begin() + static_cast<std::ptrdiff_t>(n), 1);
        uint64_t hits = 0, total = 0;
        do {
            ++total;
            if (DistanceOfLabels(pooled, choice, n, m) >= observed) ++hits;
        } while (std::prev_permutation(choice.begin(), choice.end()));
        return static_cast<double>(hits) / static_cast<double>(total);
    }
    std::mt19937_64 generator(seed);
    uint64_t hits = 0;
    for (int i = 0; i < draws; ++i) {
        std::shuffle(labels.begin(), labels.end(), generator);
        if (DistanceOfLabels(pooled, labels, n, m) >= observed) ++hits;
    }
    return static_cast<double>(hits + 1) / static_cast<double>(draws + 1);
}

}  // namespace SimCompare
