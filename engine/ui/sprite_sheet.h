#pragma once
// The sprites of one canvas, by handle: pixel art copied in, and vector art (SVG files) rasterised at the size it is
// shown at on this screen. When the canvas's scale changes the atlas is rebuilt and every sprite placed in it again
// (the SVGs drawn afresh at the new size, so they stay sharp); a handle stays valid through that, a region does not,
// which is why images hold handles.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/svg_rasterizer.h"
#include "engine/ui/ui_atlas.h"

namespace Engine::UI {

/// A canvas's sprite; kNoSprite: a plain colour.
using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

class SpriteSheet {
public:
    /// Copies an RGBA picture (rows top first, `pitch` bytes apart) in as a sprite.
    SpriteId AddPixels(const uint8_t* rgba, int width, int height, int pitch);
    /// Replaces the pixels of a pixel-art sprite with a picture of the same size (rows top first, `pitch` bytes
    /// apart): a video's next frame. Nothing is allocated; false for another size, an SVG or an unknown handle.
    bool UpdatePixels(SpriteId id, const uint8_t* rgba, int width, int height, int pitch);
    /// The SVG file at `path` as a sprite shown `sizeInUnits` canvas units big (it is drawn at that many units times
    /// the canvas's scale in pixels). nullopt, with `error` naming the file and the cause, when it cannot be read or
    /// drawn.
    std::optional<SpriteId> AddSvg(const std::filesystem::path& path, const glm::vec2& sizeInUnits, std::string& error);
    /// The sprite of an SVG file at a size: the one added before for the same file and size, else a new one (as
    /// AddSvg), so that layouts built many times share their pictures.
    std::optional<SpriteId> SharedSvg(const std::filesystem::path& path, const glm::vec2& sizeInUnits,
                                      std::string& error);
    /// Where a sprite is in the atlas now; nullptr for kNoSprite, an unknown handle or a sprite that did not fit.
    const AtlasRegion* Region(SpriteId id) const;
    /// The pixel size an SVG sprite is drawn at now (0 x 0 before the first placement or for pixel art).
    glm::ivec2 RasterSize(SpriteId id) const;

    /// Places every sprite in `atlas`, which was just emptied, for a canvas of `scale` pixels per unit. What does not
    /// fit, or an SVG that can no longer be drawn, is logged by name and shows nothing.
    void PlaceAll(UiAtlas& atlas, float scale);

private:
    struct Entry {
        std::filesystem::path svg;  // empty for pixel art
        glm::vec2 units{0};
        RgbaPicture picture;  // the pixel art, or the SVG as last drawn
        std::optional<AtlasRegion> region;
    };
    void Place(Entry& entry);

    std::vector<Entry> _entries;
    UiAtlas* _atlas = nullptr;
    float _scale = 0;
};

}  // namespace Engine::UI
