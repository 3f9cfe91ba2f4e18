// Drawing for real: a hidden window draws instanced characters and buildings, and the pixels read back show them.
// Skipped, saying why, when no display can be opened (run under Xvfb to include them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "render_scene.h"
#include "support/engine_fixture.h"
#include "support/test_window.h"

using namespace Engine;

namespace {

class RenderSmokeTest : public TestSupport::EngineTest {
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
    /// Pixel (x, y from the top left) of a read-back picture.
    static glm::ivec3 At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

TEST_F(RenderSmokeTest, DrawsInstancedCharactersAndBuildings) {
    RenderScene::Scene scene = RenderScene::Build(300, 0.3f);
    Runtime::Frame(1.0f / 60);
    Overlay::DrawText("01:23   Crowd 300   #1", {270, 930}, 30, {1, 1, 1, 1}, TextAnchor::UpperCenter);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    if (const char* shot = std::getenv("CROWD_RENDER_SHOT")) Graphics::WritePng(shot, rgba, width, height);

    // The top corner is sky.
    const glm::vec4 sky = scene.camera->backgroundColor * 255.0f;
    const glm::ivec3 corner = At(rgba, width, 2, 2);
    EXPECT_NEAR(corner.r, sky.r, 2);
    EXPECT_NEAR(corner.b, sky.b, 2);
    // Character colours show up (the skins are saturated; ground, streets, buildings and sky are not).
    int saturated = 0, white = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::ivec3 p = At(rgba, width, x, y);
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            if (hi - lo > 120) ++saturated;
            if (y < 60 && lo > 240) ++white;
        }
    EXPECT_GT(saturated, 2000);
    EXPECT_GT(white, 50);  // the HUD line
    // Three hundred characters of five shapes (two levels of detail) and the buildings take a handful of draws.
    EXPECT_GE(Graphics::stats().instances, 300);
    EXPECT_LE(Graphics::stats().drawCalls, 24);
}

TEST_F(RenderSmokeTest, OutwardFacesAreTheOnesDrawn) {
    // A white box seen from above: its lit roof faces the camera. Were the winding wrong, the unlit floor inside
    // would show instead.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, -5, -30});
    cameraObject->transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0, 5, 30))));
    cameraObject->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->transform().SetLocalScale({10, 10, 4});
    box->AddComponent<MeshRenderer>()->mesh = Meshes::Box();
    Graphics::lighting() = Lighting{};
    Runtime::Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));
    const glm::ivec3 centre = At(rgba, width, width / 2, height / 2);
    EXPECT_GT(centre.r, 230);
    EXPECT_EQ(centre.r, centre.b);  // white, lit
}

TEST_F(RenderSmokeTest, ScreenshotWritesAPng) {
    RenderScene::Build(50, 0);
    Runtime::Frame(1.0f / 60);
    const auto path = std::filesystem::temp_directory_path() / "crowd-render-smoke" / "shot.png";
    ASSERT_TRUE(Graphics::CaptureScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(path.parent_path());
    // An unwritable place is reported with its cause, not thrown.
    std::string problem;
    EXPECT_FALSE(Graphics::CaptureScreenshot("/proc/no-such-dir/shot.png", &problem));
    EXPECT_NE(problem.find("/proc/no-such-dir"), std::string::npos) << problem;
}

}  // namespace

namespace {

/// A box renderer of `size` centred at `at` (the box mesh spans -0.5..0.5).
MeshRenderer* BoxAt(glm::vec3 at, glm::vec3 size, std::shared_ptr<Material> material, glm::vec4 tint = {1, 1, 1, 1}) {
    GameObject* object = GameObject::Create("Box");
    object->transform().SetPosition(at);
    object->transform().SetLocalScale(size);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = Meshes::Box();
    renderer->sharedMaterial = std::move(material);
    renderer->color = tint;
    return renderer;
}

/// A main camera at `at` looking at the origin, with a black background.
Camera* LookingAtTheOrigin(glm::vec3 at) {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(at);
    object->transform().SetRotation(LookRotation(glm::normalize(-at), {0, 0, -1}));
    auto* camera = object->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    return camera;
}

/// The pixel (read back, rows top first) where a world point shows.
glm::ivec3 PixelOf(const Camera& camera, const std::vector<uint8_t>& rgba, int width, int height, glm::vec3 world) {
    const glm::vec3 v = camera.WorldToViewportPoint(world);
    const int x = static_cast<int>(v.x * static_cast<float>(width));
    const int y = static_cast<int>((1 - v.y) * static_cast<float>(height));
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

TEST_F(RenderSmokeTest, WhatHidesBehindAnOpaqueWallShowsAsASilhouetteInItsColour) {
    Camera* camera = LookingAtTheOrigin({0, -30, -8});
    Graphics::lighting() = Lighting{};
    auto wall = Material::Create("Wall", {1, 1, 1, 1});
    BoxAt({0, -10, -3}, {20, 1, 6}, wall);
    auto body = Material::Create("Body", {1, 1, 1, 1});
    MeshRenderer* shown = BoxAt({-3, 0, -1}, {2, 2, 2}, body, {1, 0, 0, 1});
    shown->silhouette = true;
    BoxAt({3, 0, -1}, {2, 2, 2}, body, {0, 0, 1, 1});                        // no silhouette
    MeshRenderer* open = BoxAt({0, 0, -12}, {2, 2, 2}, body, {0, 1, 0, 1});  // above the wall, in plain sight
    open->silhouette = true;
    Runtime::Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));

    const glm::ivec3 red = PixelOf(*camera, rgba, width, height, {-3, 0, -1});
    const glm::ivec3 blue = PixelOf(*camera, rgba, width, height, {3, 0, -1});
    const glm::ivec3 green = PixelOf(*camera, rgba, width, height, {0, -1, -12});
    EXPECT_GT(red.r, 180);  // the flat red, a little of the wall through it
    EXPECT_LT(red.g, 80);
    EXPECT_GT(blue.r, 150);  // the grey of the lit wall: the unflagged box stays hidden
    EXPECT_EQ(blue.r, blue.b);
    EXPECT_GT(green.g, 100);  // in sight it is drawn as ever, lit
    EXPECT_LT(green.r, 40);
}

TEST_F(RenderSmokeTest, StackedSeeThroughSurfacesBlendOnlyTheNearest) {
    Camera* camera = LookingAtTheOrigin({0, -30, 0});
    auto glass = Material::Create("Glass", {1, 1, 1, 0.35f}, true);
    glass->lit = false;
    BoxAt({0, -10, 0}, {6, 1, 6}, glass);
    BoxAt({0, -5, 0}, {6, 1, 6}, glass);
    BoxAt({0, 5, 0}, {2, 1, 2}, glass);  // a third, smaller, behind both
    Runtime::Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Graphics::ReadPixels(rgba, width, height));
    // One pane of white at 0.35 over black is 89; two would be 147, three 180.
    const glm::ivec3 centre = PixelOf(*camera, rgba, width, height, {0, 0, 0});
    EXPECT_NEAR(centre.r, 89, 3);
    EXPECT_NEAR(centre.b, 89, 3);
}

namespace {

/// Expects each channel of `shown` within `tolerance` of `expected`.
void ExpectColour(glm::ivec3 shown, glm::ivec3 expected, int tolerance, const char* what) {
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(shown[channel], expected[channel], tolerance) << what << ", channel " << channel;
}

/// How many pixels of the read-back picture's rows [top, bottom) and columns [left, right) are near white.
int WhitePixels(const std::vector<uint8_t>& rgba, int width, int top, int bottom, int left, int right) {
    int white = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            if (std::min({rgba[i], rgba[i + 1], rgba[i + 2]}) > 240) ++white;
        }
    return white;
}

void AnOpaqueBox(glm::vec3 spot) {
    auto paint = Material::Create("Green", {0, 1, 0, 1});
    paint->lit = false;
    BoxAt(spot, {2, 2, 2}, paint);
}

void ASilhouetteBehindAWall(glm::vec3 spot) {
    BoxAt({0, -10, -3}, {20, 1, 6}, Material::Create("Wall", {1, 1, 1, 1}));
    BoxAt(spot, {2, 2, 2}, Material::Create("Body", {1, 1, 1, 1}), {1, 0, 0, 1})->silhouette = true;
}

void ATrail(glm::vec3 spot) {
    GameObject* runner = GameObject::Create("Runner");
    auto* trail = runner->AddComponent<TrailRenderer>();
    trail->time = 10;
    trail->startColor = trail->endColor = {1, 1, 0, 1};
    trail->endWidth = 1;
    for (int i = -4; i <= 4; ++i) {
        runner->transform().SetPosition(spot + glm::vec3(i, 0, 0));
        Runtime::Frame(1.0f / 60);
    }
}

void ASeeThroughBox(glm::vec3 spot) {
    auto glass = Material::Create("Glass", {1, 1, 1, 0.35f}, true);
    glass->lit = false;
    BoxAt(spot, {2, 2, 2}, glass);
}

/// One kind of thing a camera draws in a pass of its own, and the colour it shows at `spot`.
struct PassCase {
    const char* name;
    void (*build)(glm::vec3 spot);
    glm::vec3 spot;
    glm::ivec3 shows;
    int tolerance;
};

std::ostream& operator<<(std::ostream& out, const PassCase& c) { return out << c.name; }

class PassStateTest : public RenderSmokeTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassStateTest, ThePassLeavesTheStateTheOverlayAndTheNextCameraDrawWith) {
    // A pass that left colour or depth writes off, or a depth test or blending of its own, would lose the overlay's
    // text drawn after it, or the marker a second camera draws over it.
    const PassCase& c = GetParam();
    Camera* camera = LookingAtTheOrigin({0, -30, -8});
    constexpr int kMarkerLayer = 9;
    camera->cullingMask = ~(1u << kMarkerLayer);
    Graphics::lighting() = Lighting{};
    c.build(c.spot);
    const auto draw = [](std::vector<uint8_t>& rgba, int& width, int& height) {
        Runtime::Frame(1.0f / 60);
        Overlay::DrawText("PASSES", {270, 100}, 40, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
        return Graphics::ReadPixels(rgba, width, height);
    };
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(draw(rgba, width, height));
    ExpectColour(PixelOf(*camera, rgba, width, height, c.spot), c.shows, c.tolerance, "the pass's own drawing");
    EXPECT_GT(WhitePixels(rgba, width, height - 130, height - 70, 170, 370), 50) << "the overlay's text";

    Camera* second = LookingAtTheOrigin({0, -30, -8});
    second->depth = 1;
    second->cullingMask = 1u << kMarkerLayer;
    auto paint = Material::Create("Marker", {1, 0, 1, 1});
    paint->lit = false;
    BoxAt(c.spot, {1, 1, 1}, paint)->gameObject().SetLayer(kMarkerLayer);
    ASSERT_TRUE(draw(rgba, width, height));
    ExpectColour(PixelOf(*second, rgba, width, height, c.spot), {255, 0, 255}, 0, "the second camera's marker");
    EXPECT_GT(WhitePixels(rgba, width, height - 130, height - 70, 170, 370), 50) << "the overlay's text";
}

INSTANTIATE_TEST_SUITE_P(Passes, PassStateTest,
                         ::testing::Values(PassCase{"opaque", AnOpaqueBox, {0, 0, -12}, {0, 255, 0}, 0},
                                           // the flat red, a little of the wall through it
                                           PassCase{
                                               "silhouette", ASilhouetteBehindAWall, {-3, 0, -1}, {238, 34, 34}, 12},
                                           PassCase{"ribbon", ATrail, {0, 0, -12}, {255, 255, 0}, 2},
                                           // one pane of white at 0.35 over the black background
                                           PassCase{"see_through", ASeeThroughBox, {0, 0, -12}, {89, 89, 89}, 3}),
                         ::testing::PrintToStringParamName());

}  // namespace
