#pragma once
// Internal to engine/render: the overlay font opened through SDL2_ttf, one handle per pixel size.
#include <filesystem>

struct _TTF_Font;

namespace Engine {

class FontCache {
public:
    /// The font at a pixel size (clamped to 4..512), or nullptr when it cannot be opened (logged once per path).
    static _TTF_Font* Get(int pixelSize);
    static void SetPath(const std::filesystem::path& path);
    static const std::filesystem::path& Path();
    /// Closes every handle (before TTF_Quit or a path change).
    static void CloseAll();
};

}  // namespace Engine
