// The program's own sinf, cosf, tanf, atanf, atan2f, asinf and acosf. The C library's differ from one system to
// another in the last bit (glibc chooses other code on a processor with fused multiply-add; the browser build's C
// library has other algorithms altogether), and a seed's match must be the same game on every machine and in the
// browser. Defined in the program, these replace the C library's for all of its code, Box2D and glm included.
//
// Each is computed in double precision with additions, multiplications, divisions and square roots only (which IEEE
// 754 rounds the same everywhere) and rounded once to float, so that it is within about half a unit in the last
// place of float and gives the same bits on every platform.
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi / 2 as four parts of 26 significant bits each: k times a part is exact for |k| < 2^27, so that an argument up to
// 2^26 is reduced to [-pi / 4, pi / 4] with an error far below float precision.
constexpr double kHalfPiParts[] = {0x1.921fb5p+0, 0x1.110b46p-26, 0x1.1a6263p-54, 0x1.8a2e03p-81};
// Past this (where floats are integers far apart) arguments are reduced with fmod, exactly but by a rounded 2 pi.
constexpr double kLargestReduced = 0x1p26;

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// atan(c) for the table below, by Euler's series (additions, multiplications and divisions only, so the compiler
// makes the same bits as any other): sum of 2^2n (n!)^2 / (2n + 1)! * x^(2n + 1) / (1 + x^2)^(n + 1).
constexpr double EulerAtan(double x) {
    const double y = x * x / (1 + x * x);
    double term = x / (1 + x * x), sum = 0;
    for (int n = 0; n < 80; ++n) {
        sum += term;
        term *= y * (2.0 * n + 2) / (2.0 * n + 3);
    }
    return sum;
}

// Taylor series: sin to r^13 and cos to r^14 on |r| <= pi / 4, atan to t^15 on |t| <= 1/16 (each error below 1e-14).
constexpr int kSinTerms = 6, kCosTerms = 7, kAtanTerms = 7, kAtanPoints = 9;
struct Tables {
    double sin[kSinTerms], cos[kCosTerms], atan[kAtanTerms];
    double atanAt[kAtanPoints];  // atan(i / 8)
};
constexpr Tables MakeTables() {
    Tables t{};
    for (int i = 0; i < kSinTerms; ++i) t.sin[i] = (i % 2 ? 1.0 : -1.0) / Factorial(2 * i + 3);  // r^3, r^5, ...
    for (int i = 0; i < kCosTerms; ++i) t.cos[i] = (i % 2 ? 1.0 : -1.0) / Factorial(2 * i + 2);  // r^2, r^4, ...
    for (int i = 0; i < kAtanTerms; ++i) t.atan[i] = (i % 2 ? 1.0 : -1.0) / (2 * i + 3);         // t^3, t^5, ...
    for (int i = 0; i < kAtanPoints; ++i) t.atanAt[i] = EulerAtan(i / 8.0);
    return t;
}
constexpr Tables kTables = MakeTables();

double SinSeries(double r) {
    const double r2 = r * r;
    double sum = 0;
    for (int i = kSinTerms - 1; i >= 0; --i) sum = (sum + kTables.sin[i]) * r2;
    return r + r * sum;
}
double CosSeries(double r) {
    const double r2 = r * r;
    double sum = 0;
    for (int i = kCosTerms - 1; i >= 0; --i) sum = (sum + kTables.cos[i]) * r2;
    return 1 + sum;
}

// x = k pi / 2 + r with |r| <= pi / 4 (about); returns r and k mod 4.
double Reduce(double x, int& quadrant) {
    if (std::fabs(x) > kLargestReduced) x = std::fmod(x, 2 * kPi);
    const int64_t k = static_cast<int64_t>(x * kTwoOverPi + (x < 0 ? -0.5 : 0.5));
    const double kd = static_cast<double>(k);
    double r = x;
    for (const double part : kHalfPiParts) r -= kd * part;
    quadrant = static_cast<int>(k & 3);
    return r;
}

double Sin(double x) {
    int q;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinSeries(r);
        case 1: return CosSeries(r);
        case 2: return -SinSeries(r);
        default: return -CosSeries(r);
    }
}
double Cos(double x) {
    int q;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosSeries(r);
        case 1: return -SinSeries(r);
        case 2: return -CosSeries(r);
        default: return SinSeries(r);
    }
}

// atan(x) = atan(c) + atan((x - c) / (1 + x c)) for the table's c nearest x in [0, 1].
double Atan(double x) {
    const bool negative = x < 0;
    if (negative) x = -x;
    const bool inverted = x > 1;
    if (inverted) x = 1 / x;
    const int i = static_cast<int>(std::floor(x * 8 + 0.5));  // the nearest eighth, halves up
    const double c = i / 8.0;
    const double t = (x - c) / (1 + x * c);
    const double t2 = t * t;
    double sum = 0;
    for (int n = kAtanTerms - 1; n >= 0; --n) sum = (sum + kTables.atan[n]) * t2;
    double a = kTables.atanAt[i] + (t + t * sum);
    if (inverted) a = kHalfPi - a;
    return negative ? -a : a;
}

double Atan2(double y, double x) {
    if (y == 0) return x > 0 || (x == 0 && !std::signbit(x)) ? y : std::copysign(kPi, y);
    if (x == 0) return std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(x > 0 ? kPi / 4 : 3 * kPi / 4, y);
        return x > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
    }
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    // The quotient of two floats is exact enough in double; atan of it then within float precision.
    const double a = Atan(y / x);
    if (x > 0) return a;
    return a + std::copysign(kPi, y);
}

}  // namespace

extern "C" {

float sinf(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(Sin(x));
}

float cosf(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(Cos(x));
}

void sincosf(float x, float* sine, float* cosine) {
    *sine = sinf(x);
    *cosine = cosf(x);
}

float tanf(float x) {
    if (!std::isfinite(x)) return x - x;
    return static_cast<float>(Sin(x) / Cos(x));
}

float atanf(float x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return static_cast<float>(std::copysign(kHalfPi, x));
    return static_cast<float>(Atan(x));
}

float atan2f(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    return static_cast<float>(Atan2(y, x));
}

float asinf(float x) {
    if (!(x >= -1 && x <= 1)) return std::nanf("");
    const double d = x;
    return static_cast<float>(Atan2(d, std::sqrt((1 - d) * (1 + d))));
}

float acosf(float x) {
    if (!(x >= -1 && x <= 1)) return std::nanf("");
    const double d = x;
    return static_cast<float>(Atan2(std::sqrt((1 - d) * (1 + d)), d));
}

}  // extern "C"
