// A whole canvas draws as one batch from one atlas however many elements it holds, and a steady frame, one in which
// texts change among characters already seen, allocates nothing on the heap (ui_allocation_counter.h counts).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/overlay.h"
#include "ui_allocation_counter.h"
#include "ui_busy_canvas.h"
#include "ui_fixture.h"

using namespace Engine::UI;

namespace {

class UiSteadyFrame : public UiTest::CanvasTest {
protected:
    void Build() { busy.emplace(*canvas); }
    /// One frame as the window runs it: the canvas's update, the overlay pass painting it, the backend's mark.
    void Frame(int second) {
        ASSERT_TRUE(canvas->isActiveAndEnabled());
        busy->ShowClock(second);
        canvas->Update();
        Engine::Overlay::RunPainters();  // the canvas paints its batch and queues it
        Engine::Overlay::MarkDrawn();
    }
    std::optional<UiTest::BusyCanvas> busy;
};

TEST_F(UiSteadyFrame, TheWholeCanvasIsOneBatchFromOneAtlas) {
    if (canvas->glyphs().Metrics(48).lineSkip <= 0) GTEST_SKIP() << "no font to draw texts with";
    Build();
    Frame(90);
    const auto& commands = Engine::Overlay::Commands();
    ASSERT_EQ(Engine::Overlay::CommandCount(), 1u);
    EXPECT_EQ(commands[0].kind, Engine::OverlayCommand::Kind::Triangles);
    EXPECT_EQ(commands[0].texture, &canvas->atlas().texture());
    // Thousands of triangles: every image, glyph, glyph outline and control part.
    EXPECT_GT(canvas->batch().triangleCount(), 2000u);
    EXPECT_EQ(commands[0].triangles.size(), canvas->batch().vertices().size());
}

TEST_F(UiSteadyFrame, ASteadyFrameAllocatesNothingEvenAsTextsChange) {
    if (canvas->glyphs().Metrics(48).lineSkip <= 0) GTEST_SKIP() << "no font to draw texts with";
    Build();
    // Warm up: every digit has been drawn at every size once, the buffers have grown to the frame.
    for (int s = 0; s < 20; ++s) Frame(90 - s);
    for (int second = 60; second > 0; --second) {
        {
            const AllocationCounter::Scope counted;
            Frame(second);
            // A pointer dragging over the slider is routed too.
            canvas->RoutePointer({Engine::PointerPhase::Down, 0, {300, 330}, {}});
            canvas->RoutePointer({Engine::PointerPhase::Drag, 0, {400, 330}, {}});
            canvas->RoutePointer({Engine::PointerPhase::Up, 0, {400, 330}, {}});
        }
        ASSERT_EQ(AllocationCounter::allocations, 0) << "frame with the clock at " << busy->clock;
    }
}

TEST_F(UiSteadyFrame, ACanvasThatGoesLeavesNothingQueuedThatPointsIntoIt) {
    // Queued commands outlive the frame (a screenshot between frames draws them again); the canvas's batch must not.
    Build();
    Frame(30);
    ASSERT_EQ(Engine::Overlay::CommandCount(), 1u);
    Engine::GameObject::Destroy(&canvas->gameObject());
    Engine::Runtime::Frame(1.0f / 60);  // destroyed at the end of this frame
    for (size_t i = 0; i < Engine::Overlay::CommandCount(); ++i) {
        const auto& c = Engine::Overlay::Commands()[i];
        if (c.kind != Engine::OverlayCommand::Kind::Triangles) continue;
        EXPECT_TRUE(c.triangles.empty());
        EXPECT_EQ(c.texture, nullptr);
    }
}

TEST(UiCountingAllocator, CountsWhatItIsAskedTo) {
    // The counter itself works: a vector's growth is seen.
    std::optional<std::vector<int>> grown;
    {
        const AllocationCounter::Scope counted;
        grown.emplace(100);
    }
    EXPECT_GE(AllocationCounter::allocations, 1);
}

}  // namespace
