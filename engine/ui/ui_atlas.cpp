/*
 * Packs pictures left to right along a shelf and opens the next shelf above when a row is full,
 * with _cursorX, _shelfY and _shelfHeight as the packing state. The constructor calls Reset, which
 * packs the white block first, into the corner of the empty texture. Add hands out normalised
 * coordinates, and Replace turns these back into pixels to overwrite a picture in place without
 * moving the cursors.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Engine::UI {

namespace {
constexpr int kPadding = 1;  // transparent pixels between regions, so smooth sampling never reads a neighbour
}

UiAtlas::UiAtlas(int width, int height) : _texture(std::clamp(width, 16, 8192), std::clamp(height, 16, 8192)) {
    Reset();
}

void UiAtlas::Reset() {
    std::fill(_texture.pixels().begin(), _texture.pixels().end(), uint8_t{0});
    _cursorX = _shelfY = _shelfHeight = 0;
    const std::vector<uint8_t> white(size_t{4} * 4 * 4, 255);
    // Sampling the white block's middle keeps every bilinear tap inside it.
    const auto region = Add(white.data(), 4, 4, 16);
    // The dereference relies on the block fitting: the constructor's clamp gives at least 16
    // pixels a side, and an empty atlas needs only 4 + 1.
    _white = *region;
    const glm::vec2 texel = 1.0f / glm::vec2(_texture.width(), _texture.height());
    const glm::vec2 mid{(_white.uv.x + _white.uv.z) * 0.5f, (_white.uv.y + _white.uv.w) * 0.5f};
    // Leaves one texel around the block's middle: at width 1024 the range 0..4/1024 becomes
    // 1.5/1024..2.5/1024, while size stays 4 x 4.
    _white.uv = {mid - texel * 0.5f, mid + texel * 0.5f};
}

std::optional<AtlasRegion> UiAtlas::Add(const uint8_t* rgba, int width, int height, int pitch) {
    if (width <= 0 || height <= 0) return AtlasRegion{{0, 0, 0, 0}, {0, 0}};
    const int w = _texture.width(), h = _texture.height();
    if (width + kPadding > w) return std::nullopt;
    // After the white block the cursor is at 5, so in a 1024-wide atlas a 1020-wide picture needs
    // 5 + 1020 + 1 = 1026 and starts a new shelf at y = 5.
    if (_cursorX + width + kPadding > w) {  // next shelf
        _shelfY += _shelfHeight;
        _cursorX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + kPadding > h) return std::nullopt;
    const int x0 = _cursorX, y0 = _shelfY;
    auto& pixels = _texture.pixels();
    for (int row = 0; row < height; ++row) {
        // Source rows come top first; the texture keeps row 0 at the bottom, so the picture's top is its highest row.
        const int y = y0 + (height - 1 - row);
        std::memcpy(&pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4],
                    rgba + static_cast<size_t>(row) * static_cast<size_t>(pitch), static_cast<size_t>(width) * 4);
    }
    _cursorX += width + kPadding;
    _shelfHeight = std::max(_shelfHeight, height + kPadding);
    _texture.Apply();
    const glm::vec2 inv = 1.0f / glm::vec2(w, h);
    const glm::vec2 low(static_cast<float>(x0), static_cast<float>(y0));
    const glm::vec2 high(static_cast<float>(x0 + width), static_cast<float>(y0 + height));
    return AtlasRegion{{low * inv, high * inv}, {width, height}};
}

void UiAtlas::Replace(const AtlasRegion& region, const uint8_t* rgba, int pitch) {
    const int w = _texture.width();
    // Rounded because uv times width may land just under the whole pixel, and truncating would
    // then shift the copy by one.
    const int x0 = static_cast<int>(std::lround(region.uv.x * static_cast<float>(w)));
    const int y0 = static_cast<int>(std::lround(region.uv.y * static_cast<float>(_texture.height())));
    if (region.size.x <= 0 || region.size.y <= 0 || x0 + region.size.x > w || y0 + region.size.y > _texture.height())
        return;
    auto& pixels = _texture.pixels();
    for (int row = 0; row < region.size.y; ++row) {
        const int y = y0 + (region.size.y - 1 - row);
        std::memcpy(&pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4],
                    rgba + static_cast<size_t>(row) * static_cast<size_t>(pitch),
                    static_cast<size_t>(region.size.x) * 4);
    }
    _texture.ApplyRect(x0, y0, region.size.x, region.size.y);
}

}  // namespace Engine::UI
