// The browser build's SVG drawing until it has one of its own: every file is reported as not drawn, saying why.
#include "engine/ui/svg_rasterizer.h"

namespace Engine::UI {

std::optional<RgbaPicture> RasterizeSvg(const std::filesystem::path& path, int /*width*/, int /*height*/,
                                        std::string& error) {
    error = path.string() + ": SVG drawing is not available in the browser";
    return std::nullopt;
}

}  // namespace Engine::UI
