// A canvas drawn for real in a hidden window: its images, fills and texts reach the screen where the layout puts
// them, in one draw call. Skipped, saying why, when no display can be opened (run under Xvfb to include it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/source_tree.h"
#include "support/test_window.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class UiRenderSmoke : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (const std::string why = TestSupport::OpenTestWindow(TestSupport::HiddenTestWindow()); !why.empty())
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        Window::Close();
        EngineTest::TearDown();
    }
    /// Pixel (x, y from the bottom left, as the canvas counts) of a read-back picture (rows top first).
    static glm::ivec3 At(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

TEST_F(UiRenderSmoke, DrawsImagesFillsAndTextsInOneCall) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -30});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    // An empty frame first: what the 3D picture alone costs in draw calls.
    Runtime::Frame(1.0f / 60);
    const int without = Graphics::stats().drawCalls;

    auto* canvas = GameObject::Create("UI")->AddComponent<Canvas>();
    Element& root = canvas->root();
    Image& red = root.Add<Image>("Red");
    red.rect.PinTo({0, 0}, {20, 20}, {200, 200});  // the lower-left corner
    red.color = {1, 0, 0, 1};
    Image& gauge = root.Add<Image>("Gauge");
    gauge.rect.PinTo({1, 1}, {-20, -20}, {200, 200});  // the upper-right corner, a quarter filled clockwise
    gauge.color = {0, 1, 0, 1};
    gauge.fillMethod = FillMethod::Radial;
    gauge.fillAmount = 0.25f;
    Text& text = root.Add<Text>("Title", "Привет, <color=#ffff00>мир</color>");
    text.rect.PinTo({0.5f, 0.5f}, {0, 0}, {1000, 200});
    text.style.fontSize = 120;
    text.style.alignment = TextAnchor::MiddleCenter;
    text.effect = TextEffect::Outline;
    // The SVG art in a row across the lower middle, each 160 units square, from the same atlas.
    const auto art = TestSupport::SourceResources() / "ui";
    const char* names[] = {"panel", "ability_speed",   "ability_noclip", "advertisement", "kill",
                           "badge", "direction_arrow", "edge_arrow",     "ability_gauge"};
    float x = 20;
    for (const char* name : names) {
        std::string error;
        const auto sprite = canvas->sprites().AddSvg(art / (std::string(name) + ".svg"), {110, 110}, error);
        ASSERT_TRUE(sprite) << error;
        Image& icon = root.Add<Image>(name);
        icon.sprite = *sprite;
        icon.rect.PinTo({0, 0}, {x, 400}, {110, 110});
        x += 115;
    }
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(Graphics::stats().drawCalls - without, 1)
        << "the canvas should add exactly one draw call (" << without << " without it, "
        << canvas->batch().triangleCount() << " triangles)";

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));
    if (const char* shot = std::getenv("CROWD_UI_SHOT")) Graphics::WritePng(shot, rgba, width, height);
    const float s = canvas->scaleFactor();
    ASSERT_GT(s, 0);
    // The red square at 20..220 units from the lower-left corner.
    const auto inside = [&](float u, float v) {
        return At(rgba, width, height, static_cast<int>(u * s), static_cast<int>(v * s));
    };
    EXPECT_EQ(inside(120, 120), glm::ivec3(255, 0, 0));
    EXPECT_EQ(inside(240, 120), glm::ivec3(0, 0, 0));
    // The gauge shows its upper-right quarter only.
    const glm::vec2 size = canvas->size();
    EXPECT_EQ(inside(size.x - 70, size.y - 70), glm::ivec3(0, 255, 0));  // upper right of the gauge
    EXPECT_EQ(inside(size.x - 170, size.y - 170), glm::ivec3(0, 0, 0));  // its lower left, not swept
    // The speed icon's amber face shows where its image is (the second in the row, its top part).
    EXPECT_EQ(inside(135 + 55, 400 + 100), glm::ivec3(0xff, 0xb3, 0x00));
    // The text: white, yellow and its black outline in the middle band, nothing of it outside.
    int white = 0, yellow = 0, stray = 0;
    for (int row = 0; row < height; ++row) {
        const float y = static_cast<float>(row) / s;  // in canvas units
        const bool band = std::abs(y - size.y / 2) < 100 || std::abs(y - 455) < 60;
        for (int column = 0; column < width; ++column) {
            const glm::ivec3 p = At(rgba, width, height, column, row);
            if (p.r > 200 && p.g > 200 && p.b > 200) (band ? white : stray)++;
            if (p.r > 200 && p.g > 200 && p.b < 60) (band ? yellow : stray)++;
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(yellow, 300);
    EXPECT_EQ(stray, 0);
}

TEST_F(UiRenderSmoke, ARewrittenSpriteShowsItsNewPixelsAndTheRestOfTheAtlasStays) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -30});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    auto* canvas = GameObject::Create("UI")->AddComponent<Canvas>();
    Element& root = canvas->root();
    const auto picture = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba(16 * 16 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
        return rgba;
    };
    const std::vector<uint8_t> blue = picture(0, 0, 255), green = picture(0, 255, 0);
    Image& video = root.Add<Image>("Video");
    video.sprite = canvas->sprites().AddPixels(blue.data(), 16, 16, 64);
    video.rect.PinTo({0, 0}, {20, 20}, {200, 200});
    Image& plain = root.Add<Image>("Plain");
    plain.color = {1, 0, 0, 1};
    plain.rect.PinTo({0, 0}, {300, 20}, {200, 200});
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    for (int frame = 0; frame < 3; ++frame) {
        // Each frame a new picture, as a video would: only the sprite's rectangle is sent again.
        const std::vector<uint8_t>& shown = frame % 2 == 0 ? green : blue;
        ASSERT_TRUE(canvas->sprites().UpdatePixels(video.sprite, shown.data(), 16, 16, 64));
        Runtime::Frame(1.0f / 60);
        ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));
        const float scale = canvas->scaleFactor();
        EXPECT_EQ(At(rgba, width, height, static_cast<int>(120 * scale), static_cast<int>(120 * scale)),
                  frame % 2 == 0 ? glm::ivec3(0, 255, 0) : glm::ivec3(0, 0, 255))
            << "frame " << frame;
        EXPECT_EQ(At(rgba, width, height, static_cast<int>(400 * scale), static_cast<int>(120 * scale)),
                  glm::ivec3(255, 0, 0))
            << "frame " << frame;
    }
}

}  // namespace
