// What a texture tells the GPU side to send again: only the rectangle a video frame rewrote when nothing else changed
// since the copy the GPU holds, else the whole picture (a missed update must never leave stale pixels on the GPU).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/sprite_sheet.h"
#include "engine/ui/ui_atlas.h"

namespace {

TEST(TextureChangedRect, OnlyTheRewrittenRectangleIsSentWhenTheGpuCopyIsCurrentOtherwiseAll) {
    struct Case {
        const char* what;
        std::vector<glm::ivec4> rects;  // ApplyRect calls after the GPU copy; {-1,..} for a whole Apply
        glm::ivec4 expected;
    };
    const glm::ivec4 whole{0, 0, 64, 32};
    const Case cases[] = {
        {"one rectangle", {{4, 2, 8, 6}}, {4, 2, 8, 6}},
        {"two rectangles: their union", {{4, 2, 8, 6}, {20, 10, 4, 4}}, {4, 2, 20, 12}},
        {"a rectangle past the edge is clipped", {{60, 30, 10, 10}}, {60, 30, 4, 2}},
        {"a whole change after a rectangle", {{4, 2, 8, 6}, {-1, 0, 0, 0}}, whole},
        {"a rectangle after a whole change", {{-1, 0, 0, 0}, {4, 2, 8, 6}}, whole},
    };
    for (const Case& c : cases) {
        Engine::Texture2D texture(64, 32);
        const uint32_t gpu = texture.version();
        for (const glm::ivec4& r : c.rects) {
            if (r.x < 0) {
                texture.Apply();
            } else {
                texture.ApplyRect(r.x, r.y, r.z, r.w);
            }
        }
        EXPECT_EQ(texture.ChangedSince(gpu), c.expected) << c.what;
    }
    Engine::Texture2D texture(64, 32);
    const uint32_t stale = texture.version() - 1;  // a GPU copy older than the rectangle's start
    texture.ApplyRect(1, 1, 2, 2);
    EXPECT_EQ(texture.ChangedSince(stale), whole);
}

TEST(TextureChangedRect, AVideoFrameRewritesItsSpriteInPlace) {
    Engine::UI::UiAtlas atlas(64, 64);
    Engine::UI::SpriteSheet sprites;
    sprites.PlaceAll(atlas, 1);
    const std::vector<uint8_t> black(4 * 4 * 4, 0);
    const Engine::UI::SpriteId id = sprites.AddPixels(black.data(), 4, 4, 16);
    const Engine::UI::AtlasRegion region = *sprites.Region(id);
    const uint32_t gpu = atlas.texture().version();
    std::vector<uint8_t> red(4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    ASSERT_TRUE(sprites.UpdatePixels(id, red.data(), 4, 4, 16));
    EXPECT_FALSE(sprites.UpdatePixels(id, red.data(), 2, 8, 8));  // another size is refused
    const glm::ivec4 changed = atlas.texture().ChangedSince(gpu);
    EXPECT_EQ(changed.z, 4);
    EXPECT_EQ(changed.w, 4);
    const int x = static_cast<int>(region.uv.x * 64), y = static_cast<int>(region.uv.y * 64);
    EXPECT_EQ(atlas.texture().pixels()[(static_cast<size_t>(y) * 64 + x) * 4], 255);
    // The atlas rebuilt (a new scale) places the latest frame, not the first.
    atlas.Reset();
    sprites.PlaceAll(atlas, 2);
    const Engine::UI::AtlasRegion placed = *sprites.Region(id);
    const int px = static_cast<int>(placed.uv.x * 64), py = static_cast<int>(placed.uv.y * 64);
    EXPECT_EQ(atlas.texture().pixels()[(static_cast<size_t>(py) * 64 + px) * 4], 255);
}

}  // namespace
