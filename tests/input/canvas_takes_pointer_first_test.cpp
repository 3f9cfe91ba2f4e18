// The canvas takes the pointer first: a finger that goes down on a button (or any raycast target of the canvas)
// never also starts the floating steering stick, and a finger that goes down elsewhere steers as before.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_dispatch.h"
#include "input/input_templates.h"
#include "input/input_ui_spawner.h"
#include "input_fixture.h"

namespace {

struct PressCase {
    const char* name;
    glm::vec2 down, drag;
    bool steers;
    int clicks;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class CanvasTakesPointerFirstTest : public TestSupport::InputTest, public testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override {
        InputTest::SetUp();
        InputWrapper::RegisterDirectionProviderTemplates();
        controller->directionProviderPrefabs = {"InputWrapper/InputProviderUIRelativeCenter"};
        Make<InputWrapper::InputUISpawner>("InputUI");
        canvas = Engine::GameObject::Create("UI")->AddComponent<Engine::UI::Canvas>();
        // A 200 x 200 button in the middle of the screen, and a banner over the top that lets the pointer through.
        button = &canvas->root().Add<Engine::UI::Button>("Play");
        button->rect.PinTo({0.5f, 0.5f}, {0, 0}, {200, 200});
        button->onClick = [this] { ++clicks; };
        auto& banner = canvas->root().Add<Engine::UI::CanvasGroup>("Banner");
        banner.blocksPointer = false;
        banner.rect.PinTo({0.5f, 1}, {0, 0}, {1080, 400});
        auto& picture = banner.Add<Engine::UI::Image>("Picture");
        picture.rect.StretchToParent();
        picture.raycastTarget = true;
        canvas->Layout({1000, 2000});
    }

    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::Button* button = nullptr;
    int clicks = 0;
};

TEST_P(CanvasTakesPointerFirstTest, APressOnTheCanvasNeverStartsTheStick) {
    const PressCase& c = GetParam();
    Engine::InputFeed::Pointer(Engine::PointerPhase::Down, c.down);
    Engine::InputFeed::Pointer(Engine::PointerPhase::Drag, c.drag);
    Engine::InputFeed::Pointer(Engine::PointerPhase::Up, c.drag);
    Engine::Input::BeginFrame();
    Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
    for (const Engine::PointerEvent& event : Engine::Input::pointerEvents()) canvas->RoutePointer(event);
    EXPECT_EQ(glm::length(controller->Direction()) > 0.25f, c.steers);
    EXPECT_EQ(clicks, c.clicks);
}

// The screen is 1000 x 2000 pixels; the stick's radius is 0.1 of its width: a drag of 100 px steers fully.
const PressCase kPresses[] = {
    {"OnTheButton", {500, 1000}, {500, 1050}, false, 1},  // the button is 185 px wide here
    {"OffTheCanvasTargets", {500, 300}, {500, 400}, true, 0},
    {"OffTheButtonThenOverIt", {500, 800}, {500, 1000}, true, 0},
    {"OnTheButtonThenAway", {500, 1000}, {500, 300}, false, 0},
    {"OnATargetThatLetsThePointerThrough", {500, 1900}, {500, 1800}, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Presses, CanvasTakesPointerFirstTest, testing::ValuesIn(kPresses),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CanvasTakesPointerFirstTest, AFingerLiftedFromTheButtonIsFreeForTheNextPress) {
    const auto press = [&](glm::vec2 down, glm::vec2 drag) {
        Engine::InputFeed::Pointer(Engine::PointerPhase::Down, down);
        Engine::InputFeed::Pointer(Engine::PointerPhase::Drag, drag);
        Engine::InputFeed::Pointer(Engine::PointerPhase::Up, drag);
        Engine::Input::BeginFrame();
        Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
    };
    press({500, 1000}, {500, 1100});
    EXPECT_EQ(glm::length(controller->Direction()), 0);
    press({500, 300}, {500, 400});
    EXPECT_GT(glm::length(controller->Direction()), 0.5f);
}

}  // namespace
