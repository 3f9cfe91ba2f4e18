// The browser build's SVG drawing until it has one of its own: every picture is left transparent, at the size asked
// for, so that the screens still load and lay out as on the desktop; the first one says so in the log.
#include "engine/core/log.h"
#include "engine/ui/svg_rasterizer.h"

namespace Engine::UI {

std::optional<RgbaPicture> RasterizeSvg(const std::filesystem::path& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        error = path.string() + ": cannot draw at " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels (1..4096 each)";
        return std::nullopt;
    }
    static bool told = false;
    if (!told) {
        told = true;
        Log::Warning("SVG drawing is not available in the browser: the interface's pictures are left blank");
    }
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return picture;
}

}  // namespace Engine::UI
