// A whole canvas draws as one batch from one atlas however many elements it holds, and a steady frame, one in which
// texts change among characters already seen, allocates nothing on the heap. The allocations are counted by
// replacing the program's operator new; it counts only on the thread and during the span a test asks for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (t_counting) ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Engine::UI;

namespace {

class UiSteadyFrame : public UiTest::CanvasTest {
protected:
    /// A busy interface: 300 images (some filled), 40 outlined texts in rows, buttons, a toggle, a slider, a field
    /// and a fading group; `timer` is the text that changes every frame.
    void Build() {
        Element& root = canvas->root();
        for (int i = 0; i < 300; ++i) {
            Image& image = root.Add<Image>();
            image.rect.PinTo({0, 0}, {static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 50}, {40, 40});
            image.color = {0.2f, 0.4f, static_cast<float>(i) / 300, 1};
            if (i % 3 == 0) {
                image.fillMethod = FillMethod::Radial;
                image.fillAmount = 0.7f;
            }
        }
        LayoutGroup& column = root.Add<LayoutGroup>(LayoutGroup::Axis::Vertical);
        column.rect.PinTo({1, 1}, {-20, -20}, {500, 1800});
        for (int i = 0; i < 40; ++i) {
            Text& text = column.Add<Text>("Row", "<color=#ffcc00>#" + std::to_string(i + 1) + "</color> Игрок " +
                                                     std::to_string(i * 37));
            text.rect.sizeDelta = {500, 44};
            text.style.fontSize = 36;
            text.effect = TextEffect::Outline;
            texts.push_back(&text);
        }
        timer = &root.Add<Text>("Timer", "01:30");
        timer->rect.PinTo({0.5f, 1}, {0, -40}, {400, 120});
        timer->style.fontSize = 96;
        timer->style.alignment = Engine::TextAnchor::UpperCenter;
        timer->effect = TextEffect::Shadow;
        CanvasGroup& group = root.Add<CanvasGroup>();
        group.rect.StretchToParent();
        group.alpha = 0.6f;
        Button& button = group.Add<Button>("Play");
        button.rect.PinTo({0.5f, 0}, {0, 100}, {480, 160});
        button.Add<Text>("Label", "Играть").rect.StretchToParent();
        group.Add<Toggle>().rect.PinTo({0, 0}, {40, 300}, {100, 100});
        group.Add<Slider>().rect.PinTo({0, 0}, {200, 300}, {600, 60});
        InputField& field = group.Add<InputField>();
        field.rect.PinTo({0, 0}, {200, 400}, {600, 100});
        field.SetText("Ёжик");
        field.Focus();
    }
    /// One frame as the window runs it: the canvas's update, the overlay pass painting it, the backend's mark.
    void Frame(int second) {
        ASSERT_TRUE(canvas->isActiveAndEnabled());
        std::snprintf(clock, sizeof clock, "%02d:%02d", second / 60, second % 60);
        timer->SetText(clock);
        texts[static_cast<size_t>(second) % texts.size()]->SetText(clock);
        canvas->Update();
        Engine::Overlay::RunPainters();  // the canvas paints its batch and queues it
        Engine::Overlay::MarkDrawn();
    }
    std::vector<Text*> texts;
    Text* timer = nullptr;
    char clock[16] = {};
};

TEST_F(UiSteadyFrame, TheWholeCanvasIsOneBatchFromOneAtlas) {
    if (canvas->glyphs().Metrics(48).lineSkip <= 0) GTEST_SKIP() << "no font to draw texts with";
    Build();
    Frame(90);
    const auto& commands = Engine::Overlay::Commands();
    ASSERT_EQ(Engine::Overlay::CommandCount(), 1u);
    EXPECT_EQ(commands[0].kind, Engine::OverlayCommand::Kind::Triangles);
    EXPECT_EQ(commands[0].texture, &canvas->atlas().texture());
    // Thousands of triangles: every image, glyph, outline copy and control part.
    EXPECT_GT(canvas->batch().triangleCount(), 3000u);
    EXPECT_EQ(commands[0].triangles.size(), canvas->batch().vertices().size());
}

TEST_F(UiSteadyFrame, ASteadyFrameAllocatesNothingEvenAsTextsChange) {
    if (canvas->glyphs().Metrics(48).lineSkip <= 0) GTEST_SKIP() << "no font to draw texts with";
    Build();
    // Warm up: every digit has been drawn at every size once, the buffers have grown to the frame.
    for (int s = 0; s < 20; ++s) Frame(90 - s);
    for (int second = 60; second > 0; --second) {
        t_allocations = 0;
        t_counting = true;
        Frame(second);
        // A pointer dragging over the slider is routed too.
        canvas->RoutePointer({Engine::PointerPhase::Down, 0, {300, 330}, {}});
        canvas->RoutePointer({Engine::PointerPhase::Drag, 0, {400, 330}, {}});
        canvas->RoutePointer({Engine::PointerPhase::Up, 0, {400, 330}, {}});
        t_counting = false;
        ASSERT_EQ(t_allocations, 0) << "frame with the clock at " << clock;
    }
}

TEST(UiCountingAllocator, CountsWhatItIsAskedTo) {
    // The counter itself works: a vector's growth is seen.
    t_allocations = 0;
    t_counting = true;
    std::vector<int> grown(100);
    t_counting = false;
    EXPECT_GE(t_allocations, 1);
}

}  // namespace
