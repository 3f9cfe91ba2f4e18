#pragma once
// The one texture a canvas draws from: sprites, a white block for plain colours and the glyphs of its texts are packed
// into it on shelves (rows of regions as tall as their tallest), so the whole canvas draws in one batch. Regions are
// freed one by one: the canvas empties the whole atlas when its scale changes and fills it again for the new size.
// A canvas's art and the glyphs its texts use at one scale fit comfortably in the default 1024 x 1024.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace Engine::UI {

/// A packed picture: its texture coordinates (u min, v min, u max, v max) and its size in pixels.
struct AtlasRegion {
    glm::vec4 uv{0, 0, 1, 1};
    glm::ivec2 size{0};
};

class UiAtlas {
public:
    /// An empty atlas of `width` x `height` pixels (each 16..8192) holding only the white block.
    explicit UiAtlas(int width = 1024, int height = 1024);
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    /// Copies an RGBA picture of `width` x `height` pixels (rows top first, as image files and SDL surfaces keep
    /// them; `pitch` bytes apart) into free space. nullopt when it does not fit (the caller says what was lost).
    std::optional<AtlasRegion> Add(const uint8_t* rgba, int width, int height, int pitch);
    /// Copies a picture of the region's size over a region handed out before (a video's next frame); only that
    /// rectangle is sent to the GPU again.
    void Replace(const AtlasRegion& region, const uint8_t* rgba, int pitch);
    /// Empties the atlas back to the white block alone (every region handed out before is void).
    void Reset();
    /// A region of opaque white: tinting it draws a plain colour from the same texture as everything else.
    const AtlasRegion& white() const { return _white; }
    /// The texture (uploaded again before the next draw after each Add).
    const Texture2D& texture() const { return _texture; }
    /// Pixels in use on the shelves (up to the top of the current shelf), for tests and measurements.
    int usedHeight() const { return _shelfY + _shelfHeight; }

private:
    Texture2D _texture;
    int _cursorX = 0, _shelfY = 0, _shelfHeight = 0;
    AtlasRegion _white;
};

}  // namespace Engine::UI
