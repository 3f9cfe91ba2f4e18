// Drawing for real: a hidden window draws instanced characters and buildings, and the pixels read back show them.
// Skipped, saying why, when no display can be opened (run under Xvfb to include them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "render_scene.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class RenderSmokeTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if ((!display || !*display) && (!driver || !*driver)) GTEST_SKIP() << "no display (DISPLAY is not set)";
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        if (!Window::Open(settings, /*quiet=*/true)) GTEST_SKIP() << "no display: " << Window::LastError();
        MainLoop::InstallWindowed();
    }
    void TearDown() override {
        Window::Close();
        Screen::ResetToHeadless();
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
