#pragma once
// SVG files drawn into RGBA pixels through librsvg, at whatever size the canvas's scale asks for, so vector art is
// sharp at any window size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {

/// An RGBA picture, 4 bytes a pixel with straight (not premultiplied) alpha, rows top first.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Draws the SVG file at `path` scaled to fit `width` x `height` pixels (each 1..4096), keeping its proportions and
/// centred. nullopt with `error` naming the file and the cause when it cannot be read or is not valid SVG.
std::optional<RgbaPicture> RasterizeSvg(const std::filesystem::path& path, int width, int height, std::string& error);

}  // namespace Engine::UI
