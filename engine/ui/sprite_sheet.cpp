/*
 * Keeps the pixels of each sprite beside its place in the atlas, so that the atlas can be filled
 * again without the caller's help. A handle is an index into _entries, which only grows, so
 * handles stay valid while regions come and go. Sprites added before the first PlaceAll wait
 * without a region; from then on _atlas is set and adding one places it at once. Place does the
 * work for both ways and redraws an SVG only when its pixel size has changed.
 */
#include "engine/ui/sprite_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "engine/core/log.h"

namespace Engine::UI {

namespace {
// Rounds to whole pixels but never below one a side: 10 x 0.2 units at scale 1.5 come to 15 x 0.3,
// which becomes 15 x 1.
glm::ivec2 PixelsFor(const glm::vec2& units, float scale) {
    return glm::max(glm::ivec2(1), glm::ivec2(glm::round(units * scale)));
}
}  // namespace

SpriteId SpriteSheet::AddPixels(const uint8_t* rgba, int width, int height, int pitch) {
    Entry entry;
    entry.picture.width = std::max(width, 0);
    entry.picture.height = std::max(height, 0);
    entry.picture.pixels.resize(static_cast<size_t>(entry.picture.width) * entry.picture.height * 4);
    // Rows are copied one at a time because the source's pitch may be wider than its pixels; the
    // stored copy is packed.
    for (int y = 0; y < entry.picture.height; ++y)
        std::memcpy(&entry.picture.pixels[static_cast<size_t>(y) * entry.picture.width * 4],
                    rgba + static_cast<size_t>(y) * pitch, static_cast<size_t>(entry.picture.width) * 4);
    _entries.push_back(std::move(entry));
    if (_atlas) Place(_entries.back());
    return static_cast<SpriteId>(_entries.size() - 1);
}

bool SpriteSheet::UpdatePixels(SpriteId id, const uint8_t* rgba, int width, int height, int pitch) {
    if (id < 0 || static_cast<size_t>(id) >= _entries.size()) return false;
    Entry& entry = _entries[static_cast<size_t>(id)];
    // The atlas region was allotted for the old size, so only a picture of exactly that size can
    // take its place.
    if (!entry.svg.empty() || entry.picture.width != width || entry.picture.height != height) return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(&entry.picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                    rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch), static_cast<size_t>(width) * 4);
    // A sprite without a region still keeps the new pixels, and the next PlaceAll uses them.
    if (_atlas && entry.region) _atlas->Replace(*entry.region, entry.picture.pixels.data(), width * 4);
    return true;
}

std::optional<SpriteId> SpriteSheet::AddSvg(const std::filesystem::path& path, const glm::vec2& sizeInUnits,
                                            std::string& error) {
    // Written as a negated test so that NaN sizes are refused too.
    if (!(sizeInUnits.x > 0 && sizeInUnits.y > 0)) {
        error = path.string() + ": a sprite needs a size above 0 units";
        return std::nullopt;
    }
    // Drawn once now, at the current scale or at one pixel a unit before there is one, to tell a bad file at once.
    const glm::ivec2 pixels = PixelsFor(sizeInUnits, _scale > 0 ? _scale : 1.0f);
    auto picture = RasterizeSvg(path, pixels.x, pixels.y, error);
    if (!picture) return std::nullopt;
    Entry entry;
    entry.svg = path;
    entry.units = sizeInUnits;
    entry.picture = std::move(*picture);
    _entries.push_back(std::move(entry));
    if (_atlas) Place(_entries.back());
    return static_cast<SpriteId>(_entries.size() - 1);
}

std::optional<SpriteId> SpriteSheet::SharedSvg(const std::filesystem::path& path, const glm::vec2& sizeInUnits,
                                               std::string& error) {
    // Paths are compared as written, so two spellings of one file make two sprites.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].svg.empty() && _entries[i].svg == path && _entries[i].units == sizeInUnits)
            return static_cast<SpriteId>(i);
    return AddSvg(path, sizeInUnits, error);
}

// The pointer leads into _entries: adding a sprite may move it and placing resets it, so fetch it
// anew for each use.
const AtlasRegion* SpriteSheet::Region(SpriteId id) const {
    if (id < 0 || static_cast<size_t>(id) >= _entries.size()) return nullptr;
    const auto& region = _entries[static_cast<size_t>(id)].region;
    return region ? &*region : nullptr;
}

glm::ivec2 SpriteSheet::RasterSize(SpriteId id) const {
    if (id < 0 || static_cast<size_t>(id) >= _entries.size() || _entries[static_cast<size_t>(id)].svg.empty())
        return {0, 0};
    const auto& e = _entries[static_cast<size_t>(id)];
    return {e.picture.width, e.picture.height};
}

void SpriteSheet::PlaceAll(UiAtlas& atlas, float scale) {
    // The atlas is kept by address for later additions and updates, so it must outlive them.
    _atlas = &atlas;
    _scale = scale;
    for (Entry& e : _entries) Place(e);
}

void SpriteSheet::Place(Entry& e) {
    // Cleared first, so that the early returns below leave no region from the previous atlas
    // contents.
    e.region.reset();
    if (!e.svg.empty()) {
        const glm::ivec2 pixels = PixelsFor(e.units, _scale);
        if (pixels != glm::ivec2(e.picture.width, e.picture.height)) {
            std::string error;
            auto picture = RasterizeSvg(e.svg, pixels.x, pixels.y, error);
            if (!picture) {
                Log::Error(Str("UI sprite not shown: ", error));
                // The emptied picture matches no pixel size, as those are at least 1 x 1, so the
                // next placement tries the file again.
                e.picture = {};
                return;
            }
            e.picture = std::move(*picture);
        }
    }
    if (e.picture.width == 0) return;
    e.region = _atlas->Add(e.picture.pixels.data(), e.picture.width, e.picture.height, e.picture.width * 4);
    if (!e.region)
        Log::Error(Str("UI atlas is full (", _atlas->texture().width(), " x ", _atlas->texture().height(), "): sprite ",
                       e.svg.empty() ? std::string("of pixels") : e.svg.string(), " (", e.picture.width, " x ",
                       e.picture.height, " px) is not shown"));
}

}  // namespace Engine::UI
