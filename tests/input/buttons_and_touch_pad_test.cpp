// On-screen buttons, the button bit map, the keyboard's named buttons, and the touch pad's forwarding.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/pointer_dispatch.h"
#include "input/input_buttons_provider.h"
#include "input/input_provider_ui.h"
#include "input/input_ui_button.h"
#include "input/input_ui_touch_pad.h"
#include "input_fixture.h"

namespace {

using Engine::UI::PointerEventData;
using InputWrapper::InputButton;

class ButtonsTest : public TestSupport::InputTest {};

TEST_F(ButtonsTest, TheBitMapHoldsOneBitPerButtonNumberModulo32) {
    InputWrapper::InputButtonsProvider* provider = Make<InputWrapper::InputButtonsProvider>();
    // Attack1 is button number 0, so it sets the lowest bit.
    provider->Set(InputButton::Attack1, true);
    EXPECT_EQ(provider->buttonsBitMap, 1);
    EXPECT_TRUE((*provider)[InputButton::Attack1]);
    // 33 modulo 32 is 1, so this sets the bit worth 2 and the map becomes 1 + 2 = 3.
    provider->Set(static_cast<InputButton>(33), true);
    EXPECT_EQ(provider->buttonsBitMap, 3);
    provider->Set(static_cast<InputButton>(-1), true);  // bit 31
    EXPECT_TRUE((*provider)[static_cast<InputButton>(31)]);
    // The map is a signed integer and bit 31 is its sign, so the value turns negative. Code that
    // tests the map must not take a value above zero as the sign of a pressed button.
    EXPECT_LT(provider->buttonsBitMap, 0);
    provider->Set(InputButton::Attack1, false);
    EXPECT_FALSE((*provider)[InputButton::Attack1]);
    // Clearing one button leaves the bits of the others alone.
    EXPECT_TRUE((*provider)[static_cast<InputButton>(1)]);
}

TEST_F(ButtonsTest, AButtonHeldSetsItsBitAndGrowsUntilReleasedOrLeft) {
    Engine::GameObject* panel = Engine::GameObject::Create("Buttons");
    auto* provider = panel->AddComponent<InputWrapper::InputButtonsProvider>();
    // The parent is given at creation, before the button component is added, so that the button
    // has an ancestor to search for its provider.
    Engine::GameObject* child = Engine::GameObject::Create("Attack", &panel->transform());
    auto* button = child->AddComponent<InputWrapper::InputUIButton>();
    ASSERT_EQ(button->input.Get(), provider) << "found on the nearest ancestor";

    const Engine::UI::PointerEventData pointer{};
    button->OnPointerDown(pointer);
    EXPECT_TRUE((*provider)[InputButton::Attack1]);
    // A held button is scaled by the same factor on each axis; release sets the scale back to 1.
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.618034f);
    EXPECT_FLOAT_EQ(child->transform().localScale().z, 1.618034f);
    button->OnPointerUp(pointer);
    EXPECT_FALSE((*provider)[InputButton::Attack1]);
    EXPECT_FLOAT_EQ(child->transform().localScale().y, 1);

    button->OnPointerDown(pointer);
    // Leaving the button counts as a release even though no up event came. Otherwise a finger that
    // slid off would leave the bit set and the button enlarged.
    button->OnPointerExit(pointer);
    EXPECT_EQ(provider->buttonsBitMap, 0);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1);

    button->SetEnabled(false);
    button->OnPointerDown(pointer);
    EXPECT_EQ(provider->buttonsBitMap, 0) << "a disabled button ignores pointers";
}

TEST_F(ButtonsTest, AButtonWithoutAProviderAboveItStaysOff) {
    auto* button = Make<InputWrapper::InputUIButton>("Attack");
    // With no provider to write to, the button switches itself off, and the pointer below then
    // meets a disabled button and does not enlarge it.
    EXPECT_FALSE(button->enabled());
    button->OnPointerDown(Engine::UI::PointerEventData{});
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
}

TEST_F(ButtonsTest, TheStandardProviderReadsTheKeyboardsNamedButtonAndAxes) {
    Engine::InputFeed::Button("Attack1", true);
    Engine::InputFeed::SetAxis("Horizontal", -1);
    Engine::InputFeed::SetAxis("Vertical", 1);
    // The input is fed first and the frame begun afterwards, so the reads below see it as this
    // frame's state.
    Engine::Input::BeginFrame();
    EXPECT_TRUE(controller->inputProviderStandard[InputButton::Attack1]);
    // Horizontal becomes x and vertical becomes y.
    TestSupport::ExpectVec(controller->inputProviderStandard.Direction(), {-1, 1});
}

// ---- Touch pad ------------------------------------------------------------------------------------------------

/// Records what reaches a touch-driven provider.
class RecordingProvider : public InputWrapper::InputProviderUI {
public:
    void OnPointerStart(const Engine::UI::PointerEventData& p) override { calls.push_back("start " + Text(p)); }
    void OnPointerMove(const Engine::UI::PointerEventData& p) override { calls.push_back("move " + Text(p)); }
    void OnPointerStop() override { calls.push_back("stop"); }
    // One entry per call in order of arrival, so comparing the whole vector checks the order, the
    // number and the positions of the calls at once.
    std::vector<std::string> calls;

private:
    // Casting to int keeps the text short and exact; a float would print as 10.000000.
    static std::string Text(const Engine::UI::PointerEventData& p) {
        return std::to_string(static_cast<int>(p.position.x)) + "," + std::to_string(static_cast<int>(p.position.y));
    }
};

class TouchPadTest : public TestSupport::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        provider = Make<RecordingProvider>();
        pad = Make<InputWrapper::InputUITouchPad>("TouchPad");
        // The pad gets its provider by hand here, and every call it forwards ends up in the
        // recorder's list.
        pad->inputProvider = Engine::Ref<InputWrapper::InputProviderUI>(provider);
    }
    RecordingProvider* provider = nullptr;
    InputWrapper::InputUITouchPad* pad = nullptr;
};

TEST_F(TouchPadTest, DownDragAndUpBecomeStartMoveAndStop) {
    pad->OnPointerDown(Engine::UI::PointerEventData{{10, 20}, 0});
    pad->OnDrag(Engine::UI::PointerEventData{{30, 40}, 0});
    // Leaving the pad is not forwarded: the drag goes on until the pointer is lifted, so no entry
    // appears between the move and the stop. An on-screen button, by contrast, lets go on exit.
    pad->OnPointerExit(Engine::UI::PointerEventData{{30, 40}, 0});
    pad->OnPointerUp(Engine::UI::PointerEventData{{30, 40}, 0});
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"start 10,20", "move 30,40", "stop"}));
}

TEST_F(TouchPadTest, APadWithoutAProviderDropsPointers) {
    // Only the pad's reference is cleared. The recorder itself lives on, so its empty list shows
    // that nothing was forwarded.
    pad->inputProvider.Reset();
    pad->OnPointerDown(Engine::UI::PointerEventData{});
    pad->OnDrag(Engine::UI::PointerEventData{});
    pad->OnPointerUp(Engine::UI::PointerEventData{});
    EXPECT_TRUE(provider->calls.empty());
}

TEST_F(TouchPadTest, TheFramesPointerEventsReachTheActivePads) {
    auto* idle = Make<InputWrapper::InputUITouchPad>("IdlePad");
    // The idle pad has a recorder of its own, so an event that reached it would not be mistaken
    // for one from the active pad.
    auto* other = Make<RecordingProvider>("other");
    idle->inputProvider = Engine::Ref<InputWrapper::InputProviderUI>(other);
    idle->gameObject().SetActive(false);

    // All four phases are queued for a single frame, and dispatch must keep their order for the
    // pad to see a start before the move and the stop.
    Engine::InputFeed::Pointer(Engine::PointerPhase::Down, {100, 200});
    Engine::InputFeed::Pointer(Engine::PointerPhase::Drag, {150, 200});
    Engine::InputFeed::Pointer(Engine::PointerPhase::Exit, {150, 200});
    Engine::InputFeed::Pointer(Engine::PointerPhase::Up, {150, 200});
    Engine::Input::BeginFrame();
    // The pads are not called directly here: dispatch finds them itself, and it runs after
    // BeginFrame so that the queued events belong to the current frame.
    Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"start 100,200", "move 150,200", "stop"}));
    EXPECT_TRUE(other->calls.empty()) << "an inactive pad gets nothing";
}

}  // namespace
