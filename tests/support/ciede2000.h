#pragma once
// The CIEDE2000 colour difference between two sRGB colours (the components 0..1, alpha ignored), through CIELAB
// under the D65 white point. About 1 is the smallest difference an eye tells apart side by side; colours to be told
// apart at a glance on small figures want 10 or more.
#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace TestSupport {

/// CIELAB (L*, a*, b*) of an sRGB colour, D65.
inline glm::dvec3 ToLab(const glm::vec4& rgb) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double r = linear(rgb.r), g = linear(rgb.g), b = linear(rgb.b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// CIEDE2000 between two CIELAB colours (kL = kC = kH = 1).
inline double Ciede2000(const glm::dvec3& lab1, const glm::dvec3& lab2) {
    constexpr double kPi = 3.14159265358979323846;
    const auto rad = [&](double degrees) { return degrees * kPi / 180; };
    const auto deg = [&](double radians) { return radians * 180 / kPi; };
    const auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
    const double c1 = std::hypot(lab1.y, lab1.z), c2 = std::hypot(lab2.y, lab2.z);
    const double cMean = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    const double a1 = (1 + g) * lab1.y, a2 = (1 + g) * lab2.y;
    const double cp1 = std::hypot(a1, lab1.z), cp2 = std::hypot(a2, lab2.z);
    const auto hue = [&](double a, double b) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, lab1.z), h2 = hue(a2, lab2.z);
    const double dL = lab2.x - lab1.x, dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double lMean = (lab1.x + lab2.x) / 2, cpMean = (cp1 + cp2) / 2;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25)));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cpMean, sH = 1 + 0.015 * cpMean * t;
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

/// CIEDE2000 between two sRGB colours.
inline double Ciede2000(const glm::vec4& a, const glm::vec4& b) { return Ciede2000(ToLab(a), ToLab(b)); }

}  // namespace TestSupport
