#pragma once
// Tells the city from what is not city in a rendered picture of the match: the sky (the camera's background colour)
// and the open field of grass around a town count as empty, every other pixel (streets, pavements, buildings, parks,
// trees, units, the HUD) as city. The band at the top where the HUD sits is left out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace TestSupport {

/// The open field's grass as the flat ground is drawn in the city's light (RGB 0..255).
inline constexpr glm::ivec3 kOpenFieldPixel{149, 212, 111};
/// Largest difference per channel for a pixel to count as one of those colours.
inline constexpr int kPixelTolerance = 10;

/// Share (0..1) of the picture below its top `hudShare` that shows the city. `rgba` holds `width` x `height` pixels,
/// rows top first; `sky` is the camera's background colour (0..1).
inline float CityShare(const std::vector<uint8_t>& rgba, int width, int height, const glm::vec4& sky,
                       float hudShare = 0.1f) {
    const glm::ivec3 skyPixel(static_cast<int>(std::lround(sky.r * 255)), static_cast<int>(std::lround(sky.g * 255)),
                              static_cast<int>(std::lround(sky.b * 255)));
    const auto near = [](const glm::ivec3& p, const glm::ivec3& q) {
        return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= kPixelTolerance;
    };
    const int top = static_cast<int>(static_cast<float>(height) * hudShare);
    long city = 0, all = 0;
    for (int y = top; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            const glm::ivec3 p(rgba[i], rgba[i + 1], rgba[i + 2]);
            ++all;
            if (!near(p, skyPixel) && !near(p, kOpenFieldPixel)) ++city;
        }
    return all ? static_cast<float>(city) / static_cast<float>(all) : 0;
}

}  // namespace TestSupport
