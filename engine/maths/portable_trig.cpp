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
// pi / 2 as four parts of 26 significant bits each: k times a part is exact for |k| < 2^27, so that an argument up to
// 2^26 is reduced to [-pi / 4, pi / 4] with an error far below float precision.
constexpr double kHalfPiParts[] = {0x1.921fb5p+0, 0x1.110b46p-26, 0x1.1a6263p-54, 0x1.8a2e03p-81};
// Past this (where floats are integers far apart) arguments are reduced with fmod, exactly but by a rounded 2 pi.
constexpr double kLargestReduced = 0x1p26;

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// Taylor series on |r| <= pi / 4, to beyond double precision; the coefficients are made by the compiler.
constexpr int kSinTerms = 9, kCosTerms = 9, kAtanTerms = 13;
struct Coefficients {
    double sin[kSinTerms], cos[kCosTerms], atan[kAtanTerms];
};
constexpr Coefficients MakeCoefficients() {
    Coefficients c{};
    for (int i = 0; i < kSinTerms; ++i) c.sin[i] = (i % 2 ? 1.0 : -1.0) / Factorial(2 * i + 3);  // r^3, r^5, ...
    for (int i = 0; i < kCosTerms; ++i) c.cos[i] = (i % 2 ? 1.0 : -1.0) / Factorial(2 * i + 2);  // r^2, r^4, ...
    for (int i = 0; i < kAtanTerms; ++i) c.atan[i] = (i % 2 ? 1.0 : -1.0) / (2 * i + 3);         // x^3, x^5, ...
    return c;
}
constexpr Coefficients kCoefficients = MakeCoefficients();

double SinSeries(double r) {
    const double r2 = r * r;
    double sum = 0;
    for (int i = kSinTerms - 1; i >= 0; --i) sum = (sum + kCoefficients.sin[i]) * r2;
    return r + r * sum;
}
double CosSeries(double r) {
    const double r2 = r * r;
    double sum = 0;
    for (int i = kCosTerms - 1; i >= 0; --i) sum = (sum + kCoefficients.cos[i]) * r2;
    return 1 + sum;
}

void SinCos(double x, double& s, double& c) {
    if (std::fabs(x) > kLargestReduced) x = std::fmod(x, 2 * kPi);
    const double k = std::nearbyint(x / kHalfPi);
    double r = x;
    for (const double part : kHalfPiParts) r -= k * part;
    const double sr = SinSeries(r), cr = CosSeries(r);
    switch (static_cast<int64_t>(k) & 3) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}

// atan on |x| <= tan(pi / 16) by its series.
double AtanSeries(double x) {
    const double x2 = x * x;
    double sum = 0;
    for (int i = kAtanTerms - 1; i >= 0; --i) sum = (sum + kCoefficients.atan[i]) * x2;
    return x + x * sum;
}

double Atan(double x) {
    const bool negative = x < 0;
    if (negative) x = -x;
    const bool inverted = x > 1;
    if (inverted) x = 1 / x;
    // atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))), twice: from [0, 1] to [0, tan(pi / 16)].
    x = x / (1 + std::sqrt(1 + x * x));
    x = x / (1 + std::sqrt(1 + x * x));
    double a = 4 * AtanSeries(x);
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
    const double a = Atan(y / x);
    if (x > 0) return a;
    return a + std::copysign(kPi, y);
}

}  // namespace

extern "C" {

float sinf(float x) {
    if (!std::isfinite(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    if (!std::isfinite(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* sine, float* cosine) {
    *sine = sinf(x);
    *cosine = cosf(x);
}

float tanf(float x) {
    if (!std::isfinite(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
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
