// SVG art in the browser build, which has no librsvg: the build draws every SVG of the resources once with the
// desktop's librsvg (rsvg-convert), its longer side 512 pixels, into "<file>.svg.png" beside it in the data package
// (cmake/web_platform.cmake); here that picture is scaled to the size asked for, keeping its proportions and centred
// as librsvg places a drawing, with straight alpha. Art shown larger than 512 pixels is a little softer than on the
// desktop.
#if defined(__EMSCRIPTEN__)
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/ui/svg_rasterizer.h"

namespace Engine::UI {
namespace {

constexpr int kMaxSide = 4096;

struct Picture {
    int width = 0, height = 0;
    std::vector<float> premultiplied;  // 4 floats a pixel, rows top first
};

std::optional<Picture> ReadPng(const std::filesystem::path& png, std::string& error) {
    std::ifstream in(png, std::ios::binary);
    if (!in) {
        error = "its picture " + png.string() + " is not in the data package";
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, &channels, 4),
        &stbi_image_free);
    if (!pixels) {
        error = "its picture " + png.string() + " cannot be read: " + stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const float a = pixels.get()[i * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) picture.premultiplied[i * 4 + c] = pixels.get()[i * 4 + c] / 255.0f * a;
        picture.premultiplied[i * 4 + 3] = a;
    }
    return picture;
}

/// The source's premultiplied colour over [x0, x1) x [y0, y1) in source pixels, averaged by area.
void AreaAverage(const Picture& source, float x0, float y0, float x1, float y1, float out[4]) {
    float sum[4] = {0, 0, 0, 0};
    float weight = 0;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
              ix1 = std::min(source.width, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0))),
              iy1 = std::min(source.height, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        const float wy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
        for (int x = ix0; x < ix1; ++x) {
            const float w = wy * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
            const float* p = &source.premultiplied[(static_cast<size_t>(y) * source.width + x) * 4];
            for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
            weight += w;
        }
    }
    for (int c = 0; c < 4; ++c) out[c] = weight > 0 ? sum[c] / weight : 0;
}

/// The source's premultiplied colour at (x, y) in source pixels, bilinear between pixel centres.
void Bilinear(const Picture& source, float x, float y, float out[4]) {
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(source.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, source.width - 1), y1 = std::min(y0 + 1, source.height - 1);
    const float tx = fx - x0, ty = fy - y0;
    const auto at = [&](int px, int py, int c) {
        return source.premultiplied[(static_cast<size_t>(py) * source.width + px) * 4 + c];
    };
    for (int c = 0; c < 4; ++c)
        out[c] = (at(x0, y0, c) * (1 - tx) + at(x1, y0, c) * tx) * (1 - ty) +
                 (at(x0, y1, c) * (1 - tx) + at(x1, y1, c) * tx) * ty;
}

}  // namespace

std::optional<RgbaPicture> RasterizeSvg(const std::filesystem::path& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = path.string() + ": cannot draw at " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (1..4096 each)";
        return std::nullopt;
    }
    std::filesystem::path png = path;
    png += ".png";
    std::string why;
    const std::optional<Picture> source = ReadPng(png, why);
    if (!source) {
        error = path.string() + ": " + why;
        return std::nullopt;
    }
    // Fitted and centred, as librsvg draws a document into a viewport.
    const float scale =
        std::min(static_cast<float>(width) / source->width, static_cast<float>(height) / source->height);
    const float left = (width - source->width * scale) / 2, top = (height - source->height * scale) / 2;
    RgbaPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float sx0 = (x - left) / scale, sx1 = (x + 1 - left) / scale;
            const float sy0 = (y - top) / scale, sy1 = (y + 1 - top) / scale;
            if (sx1 <= 0 || sy1 <= 0 || sx0 >= source->width || sy0 >= source->height) continue;
            float colour[4];
            if (scale < 1)
                AreaAverage(*source, sx0, sy0, sx1, sy1, colour);
            else
                Bilinear(*source, (sx0 + sx1) / 2, (sy0 + sy1) / 2, colour);
            uint8_t* out = &picture.pixels[(static_cast<size_t>(y) * width + x) * 4];
            const float a = colour[3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(a > 0 ? std::lround(std::clamp(colour[c] / a, 0.0f, 1.0f) * 255) : 0);
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    }
    return picture;
}

}  // namespace Engine::UI
#endif
