// A drawn frame of a steady scene allocates nothing on the heap once the renderer's buffers have grown: two cameras in
// depth order, see-through batches ordered back to front (and their instances), silhouettes, particles and a trail.
// Skipped, saying why, when no display can be opened (run under Xvfb to include it).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/render.h"
#include "render_scene.h"
#include "support/engine_fixture.h"
#include "support/test_window.h"
#define ALLOCATION_COUNTER_HOOKED_ELSEWHERE  // by the canvas's steady-frame test in this program
#include "ui_allocation_counter.h"

using namespace Engine;

namespace {

class RenderSteadyFrame : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's hook counts every malloc of this thread, the GL driver's own among them.
        GTEST_SKIP() << "under AddressSanitizer the counter sees the GL driver's allocations too";
#endif
        if (const std::string why = TestSupport::OpenTestWindow(TestSupport::HiddenTestWindow()); !why.empty())
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        Window::Close();
        EngineTest::TearDown();
    }
};

TEST_F(RenderSteadyFrame, ADrawnFrameAllocatesNothing) {
    RenderScene::Scene scene = RenderScene::Build(200, 0.2f);
    // Every third building and a row of panes see-through: two transparent batches of many instances each.
    const auto glass = scene.buildings.front()->sharedMaterial->TransparentVariant(0.4f);
    for (size_t i = 0; i < scene.buildings.size(); i += 3) scene.buildings[i]->sharedMaterial = glass;
    for (int i = 0; i < 6; ++i) {
        GameObject* pane = GameObject::Create("Pane");
        pane->transform().SetPosition({static_cast<float>(i) * 6 - 15, 20, -2});
        pane->transform().SetLocalScale(glm::vec3(3));
        auto* r = pane->AddComponent<MeshRenderer>();
        r->mesh = Meshes::Quad();
        r->sharedMaterial = glass;
    }
    for (size_t i = 0; i < scene.units.size(); i += 2)
        if (auto* r = scene.units[i]->GetComponentInChildren<MeshRenderer>()) r->silhouette = true;
    // A second camera drawn before the main one (a lower depth), over the same scene.
    GameObject* second = GameObject::Create("Second camera");
    second->transform().SetPosition(scene.camera->transform().position() + glm::vec3(0, 0, -20));
    second->transform().SetRotation(scene.camera->transform().rotation());
    second->AddComponent<Camera>()->depth = -1;

    float t = 0;
    const auto frame = [&] {
        RenderScene::Animate(scene, t += 1.0f / 60);
        Runtime::Frame(1.0f / 60);
        Window::Present();
    };
    for (int i = 0; i < 150; ++i) frame();  // the buffers grow, the particles and the trail reach their steady length
    ASSERT_GE(Graphics::stats().drawCalls, 6);
    long allocations = 0;
    for (int i = 0; i < 20; ++i) {
        const AllocationCounter::Scope counting;
        frame();
        allocations += AllocationCounter::allocations;
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
