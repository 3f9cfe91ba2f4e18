// UI art as SVG: every file under resources/ui draws through librsvg, sharp at the size asked for; a canvas draws its
// SVG sprites again at each new scale and keeps its handles valid; bad files are refused with their name and cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/image.h"
#include "engine/ui/svg_rasterizer.h"
#include "support/source_tree.h"
#include "ui_fixture.h"

using namespace Engine::UI;

namespace {

const std::filesystem::path kArt = TestSupport::SourceResources() / "ui";

/// Pixels at least half opaque.
int Opaque(const RgbaPicture& p) {
    int n = 0;
    for (size_t i = 3; i < p.pixels.size(); i += 4) n += p.pixels[i] >= 128;
    return n;
}

TEST(UiVectorArt, EveryFileDrawsWithInkThatGrowsWithTheSize) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kArt)) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        std::string error;
        const auto small = RasterizeSvg(entry.path(), 32, 32, error);
        ASSERT_TRUE(small) << error;
        const auto big = RasterizeSvg(entry.path(), 128, 128, error);
        ASSERT_TRUE(big) << error;
        EXPECT_EQ(big->width, 128);
        EXPECT_EQ(big->pixels.size(), 128u * 128 * 4);
        // Four times the side, about sixteen times the ink: drawn at that size, not scaled up from a small picture.
        const double ratio = static_cast<double>(Opaque(*big)) / std::max(1, Opaque(*small));
        EXPECT_GT(Opaque(*small), 20) << entry.path();
        EXPECT_NEAR(ratio, 16, 3) << entry.path();
        // Nothing is drawn outside the picture: its corners are transparent (every piece of art has a margin).
        EXPECT_EQ(big->pixels[3], 0) << entry.path();
    }
    EXPECT_GT(files, 0) << "no SVG under " << kArt;
}

TEST(UiVectorArt, StraightAlphaColoursAreKept) {
    // The speed icon's face is opaque amber (#ffb300); its colour must come out unpremultiplied.
    std::string error;
    const auto picture = RasterizeSvg(kArt / "ability_speed.svg", 128, 128, error);
    ASSERT_TRUE(picture) << error;
    const uint8_t* p = &picture->pixels[(size_t{20} * 128 + 64) * 4];  // near the top of the circle, above the bolt
    EXPECT_EQ(p[0], 0xff);
    EXPECT_EQ(p[1], 0xb3);
    EXPECT_EQ(p[2], 0x00);
    EXPECT_EQ(p[3], 0xff);
}

TEST(UiVectorArt, BadFilesAreRefusedByNameAndCause) {
    const auto dir = std::filesystem::temp_directory_path() / "crowd-ui-svg-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "garbage.svg") << "this is not an image";
    std::ofstream(dir / "cut.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect";
    struct Case {
        std::filesystem::path path;
        int size;
        const char* cause;
    };
    const Case cases[] = {
        {dir / "missing.svg", 32, "no such file"},       {dir, 32, "not a regular file"},
        {dir / "garbage.svg", 32, "not valid SVG"},      {dir / "cut.svg", 32, "not valid SVG"},
        {kArt / "badge.svg", 0, "cannot draw at 0 x 0"}, {kArt / "badge.svg", 5000, "1..4096"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RasterizeSvg(c.path, c.size, c.size, error)) << c.path;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

class UiCanvasSprites : public UiTest::CanvasTest {};

TEST_F(UiCanvasSprites, SvgSpritesAreDrawnAgainAtEachScale) {
    std::string error;
    const auto badge = canvas->sprites().AddSvg(kArt / "badge.svg", {256, 96}, error);
    ASSERT_TRUE(badge) << error;
    Image& image = canvas->root().Add<Image>();
    image.sprite = *badge;
    image.rect.sizeDelta = {256, 96};
    struct Case {
        glm::vec2 screen;
        glm::ivec2 pixels;
    };
    const Case cases[] = {
        {{1080, 1920}, {256, 96}}, {{540, 960}, {128, 48}}, {{2160, 3840}, {512, 192}}, {{1080, 1920}, {256, 96}}};
    for (const auto& c : cases) {
        Layout(c.screen);
        EXPECT_EQ(canvas->sprites().RasterSize(*badge), c.pixels) << c.screen.x;
        const AtlasRegion* region = canvas->sprites().Region(*badge);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->size, c.pixels);
        // The painted quad samples the sprite's current region.
        canvas->Paint(0);
        ASSERT_EQ(canvas->batch().vertices().size(), 6u);
        EXPECT_FLOAT_EQ(canvas->batch().vertices()[0].uv.x, region->uv.x);
        EXPECT_FLOAT_EQ(canvas->batch().vertices()[2].uv.y, region->uv.w);
    }
    // Resizing many times does not fill the atlas: it is rebuilt for each scale.
    for (int i = 0; i < 50; ++i) Layout({540.0f + static_cast<float>(i) * 20, 1920});
    EXPECT_NE(canvas->sprites().Region(*badge), nullptr);
    EXPECT_LT(canvas->atlas().usedHeight(), 400);
}

TEST_F(UiCanvasSprites, PixelArtAndGlyphsSurviveARebuild) {
    const std::vector<uint8_t> pixels(size_t{8} * 8 * 4, 255);
    const SpriteId dot = canvas->sprites().AddPixels(pixels.data(), 8, 8, 32);
    ASSERT_NE(canvas->sprites().Region(dot), nullptr);
    Layout({540, 960});
    const AtlasRegion* region = canvas->sprites().Region(dot);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->size, glm::ivec2(8, 8));  // pixel art keeps its pixels
    // A glyph asked for after the rebuild is drawn again into the new atlas.
    const Glyph* g = canvas->glyphs().Get(U'Ж', 40);
    if (canvas->glyphs().failed()) GTEST_SKIP() << "no font";
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->region.size.x, 0);
    // Unknown handles show nothing rather than something else.
    EXPECT_EQ(canvas->sprites().Region(99), nullptr);
    EXPECT_EQ(canvas->sprites().Region(kNoSprite), nullptr);
}

}  // namespace
