// The keyboard and gamepad focus of a canvas: Tab and Shift+Tab in the tree's order, the arrows and the stick to the
// nearest control that way, Return and a gamepad's A pressing the focused control, and what is never focused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::InputFeed;
using Engine::KeyCode;

namespace {

// A keypad of three rows:   A B C
//                           D   E      (a disabled button between D and E, and a hidden one)
//                           F
class UiFocusNavigation : public UiTest::CanvasTest {
protected:
    // The order of the Place calls is the order in which Tab walks the buttons, so a new one put
    // in between changes the expected walks below.
    void SetUp() override {
        CanvasTest::SetUp();
        // Sits on the canvas's own object and is updated by hand in Frame, right after the canvas.
        navigation = canvas->gameObject().AddComponent<FocusNavigation>();
        Place("A", {200, 1500});
        Place("B", {500, 1500});
        Place("C", {800, 1500});
        Place("D", {200, 1100});
        Place("Disabled", {500, 1100}).interactable = false;
        Place("E", {800, 1100});
        Place("Hidden", {500, 900}).SetActive(false);
        Place("F", {200, 700});
        Layout();
    }
    // Each button logs its name when pressed. The name is captured by value, since the click comes
    // long after this call has returned; the button is returned so that the caller can disable or
    // hide it.
    Button& Place(const std::string& name, glm::vec2 at) {
        Button& button = canvas->root().Add<Button>(name);
        button.rect.PinTo({0, 0}, at, {200, 120});
        button.onClick = [this, name] { pressed.push_back(name); };
        return button;
    }
    std::string Focused() const { return navigation->focused() ? navigation->focused()->name : "none"; }
    /// One frame with keys held (released after it).
    void Frame(std::initializer_list<KeyCode> keys = {}, std::initializer_list<const char*> buttons = {}) {
        // Runs two input frames: one with the keys down and one after their release, so that the
        // same key counts as a new press next time. The canvas updates before the navigation in
        // both, which lets an open text field deal with a key first.
        for (KeyCode k : keys) InputFeed::Key(k, true);
        for (const char* b : buttons) InputFeed::Button(b, true);
        Engine::Input::BeginFrame();
        canvas->Update();
        navigation->Update();
        for (KeyCode k : keys) InputFeed::Key(k, false);
        for (const char* b : buttons) InputFeed::Button(b, false);
        Engine::Input::BeginFrame();
        canvas->Update();
        navigation->Update();
    }
    FocusNavigation* navigation = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(UiFocusNavigation, TabWalksTheControlsInOrderAndWrapsShiftTabWalksBack) {
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(navigation->ringVisible());
    std::vector<std::string> seen;
    // Six controls can take the focus, so the seventh Tab shows the wrap back to A; the disabled
    // and the hidden button never turn up.
    for (int i = 0; i < 7; ++i) {
        Frame({KeyCode::Tab});
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "A"}));
    EXPECT_TRUE(navigation->ringVisible());
    // Frame releases only the keys it was given, so Shift stays held over both Tabs and is let go
    // by hand afterwards.
    InputFeed::Key(KeyCode::LeftShift, true);
    Frame({KeyCode::Tab});
    EXPECT_EQ(Focused(), "F");
    Frame({KeyCode::Tab});
    EXPECT_EQ(Focused(), "E");
    InputFeed::Key(KeyCode::LeftShift, false);
}

TEST_F(UiFocusNavigation, ArrowsGoToTheNearestControlThatWay) {
    struct Case {
        const char* from;
        KeyCode key;
        const char* to;
    };
    // Unlike Tab, the arrows do not wrap: right from C and down from F stay put. Down from D
    // reaches F, and the hidden button between their rows is not considered.
    const Case cases[] = {
        {"A", KeyCode::RightArrow, "B"}, {"B", KeyCode::RightArrow, "C"}, {"C", KeyCode::RightArrow, "C"},
        {"A", KeyCode::DownArrow, "D"},  {"D", KeyCode::DownArrow, "F"},  {"F", KeyCode::DownArrow, "F"},
        {"D", KeyCode::RightArrow, "E"},  // past the disabled one
        {"E", KeyCode::UpArrow, "C"},    {"F", KeyCode::UpArrow, "D"},    {"E", KeyCode::LeftArrow, "D"},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so that no case depends on where the one before it ended.
        navigation->SetFocused(canvas->root().Find(c.from));
        ASSERT_EQ(Focused(), c.from);
        Frame({c.key});
        EXPECT_EQ(Focused(), c.to) << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST_F(UiFocusNavigation, TheStickMovesOncePerPushAndTheStrongerAxisDecides) {
    navigation->SetFocused(canvas->root().Find("A"));
    // 0.9 across outweighs 0.3 down, so the push counts as right. The stick keeps this position
    // until the next Stick call, and the three frames that follow make six updates with a single
    // move.
    InputFeed::Stick({0.9f, -0.3f});
    Frame();
    EXPECT_EQ(Focused(), "B");
    Frame();
    Frame();
    EXPECT_EQ(Focused(), "B") << "held: one move";
    // Back at rest, the stick is ready for another move; without this the next push would still
    // belong to the held one.
    InputFeed::Stick({0, 0});
    Frame();
    // Now 0.95 down outweighs 0.2 right. The disabled button straight below B is passed over.
    InputFeed::Stick({0.2f, -0.95f});
    Frame();
    EXPECT_EQ(Focused(), "D") << "B down: D lies nearer straight below than E";
    InputFeed::Stick({0, 0});
    Frame();
}

TEST_F(UiFocusNavigation, ReturnAndAPressTheFocusedControlOnlyOnceTheRingShows) {
    Frame({KeyCode::Return});
    Frame({}, {"Submit"});
    EXPECT_TRUE(pressed.empty()) << "nothing focused";
    // Tab focuses A and shows the ring, which gives Return something to press; the arrow then
    // takes the focus to B for the gamepad button.
    Frame({KeyCode::Tab});
    Frame({KeyCode::Return});
    Frame({KeyCode::RightArrow});
    Frame({}, {"Submit"});
    EXPECT_EQ(pressed, (std::vector<std::string>{"A", "B"}));
    // A pointer press hides the ring; Return then presses nothing until a key shows it again.
    InputFeed::Pointer(Engine::PointerPhase::Down, {50, 50});
    InputFeed::Pointer(Engine::PointerPhase::Up, {50, 50});
    // The pointer events went through the input feed, not the fixture's Pointer, which hands them
    // straight to the canvas. They land at (50, 50), clear of every button, so the count of
    // presses can change only through Return.
    Frame({KeyCode::Return});
    EXPECT_FALSE(navigation->ringVisible());
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(UiFocusNavigation, TheScopeNarrowsTheFocusAndAControlLeavingItLosesIt) {
    Element& page = canvas->root().Add<Element>("Page");
    page.rect.StretchToParent();
    Button& inside = page.Add<Button>("Inside");
    inside.rect.PinTo({0, 0}, {400, 300}, {200, 120});
    Element* scope = &page;
    // The lambda reads the local variable on each call, so assigning to it later changes the scope
    // without setting the callback again.
    navigation->scope = [&scope] { return scope; };
    Layout();
    // With no scope the first Tab would go to A.
    Frame({KeyCode::Tab});
    EXPECT_EQ(Focused(), "Inside");
    Frame({KeyCode::Tab});
    EXPECT_EQ(Focused(), "Inside") << "the only control of the page";
    page.SetActive(false);
    // No key is pressed: the update alone notices that the focused control is no longer within
    // reach.
    Frame();
    EXPECT_EQ(Focused(), "none");
    // A scope that returns null leaves nothing to focus, whereas with no scope set at all the
    // whole canvas is walked.
    scope = nullptr;  // nowhere: the keys are left alone
    Frame({KeyCode::Tab});
    EXPECT_EQ(Focused(), "none");
}

TEST_F(UiFocusNavigation, APanelThatCoversThePageShutsOffWhatLiesUnderIt) {
    struct Case {
        glm::vec2 dimSize;  // canvas units; the canvas is 1080 x 1920
        bool raycastTarget;
        std::vector<std::string> walk;
    };
    // Two Tabs that both give "OK" mean it is the only control left. The 1000 units of the last
    // backdrop end below A and B, which start at height 1500.
    const Case cases[] = {
        {{1080, 1920}, true, {"OK", "OK"}},
        {{1080, 1920}, false, {"A", "B"}},  // a backdrop the pointer goes through shuts nothing off
        {{1080, 1000}, true, {"A", "B"}},   // part of the screen only
    };
    for (const Case& c : cases) {
        Element& panel = canvas->root().Add<Element>("Panel");
        panel.rect.StretchToParent();
        // Added before the OK button, so the button lies over the backdrop and is not shut off by
        // it.
        Element& dim = panel.Add<Image>("Dim");
        dim.rect.PinTo({0, 0}, {0, 0}, c.dimSize);
        dim.raycastTarget = c.raycastTarget;
        Button& ok = panel.Add<Button>("OK");
        ok.rect.PinTo({0, 0}, {440, 200}, {200, 120});
        Layout();
        // Cleared so that each walk starts at the first control and not where the previous case
        // stopped.
        navigation->SetFocused(nullptr);
        std::vector<std::string> walk;
        for (size_t i = 0; i < c.walk.size(); ++i) {
            Frame({KeyCode::Tab});
            walk.push_back(Focused());
        }
        EXPECT_EQ(walk, c.walk) << c.dimSize.y << " " << c.raycastTarget;
        canvas->root().Remove(panel);
        // A removed element is destroyed at the canvas's next update; this frame gets rid of the
        // old panel before another one is added.
        Frame();
    }
}

TEST_F(UiFocusNavigation, WhileAFieldTakesTextOnlyTabMovesOn) {
    InputField& field = canvas->root().Add<InputField>("Field");
    field.rect.PinTo({0, 0}, {500, 300}, {400, 100});
    Layout();
    // There are two kinds of focus here: the navigation's is the control the keys act on, the
    // field's own is whether it takes text. This sets only the first.
    navigation->SetFocused(&field);
    Frame({KeyCode::Return});  // opens the field, as a tap would
    ASSERT_TRUE(field.isFocused());
    Frame({KeyCode::UpArrow});
    EXPECT_EQ(Focused(), "Field") << "the arrows are the field's";
    EXPECT_TRUE(field.isFocused());
    // The canvas closes the field on this Return, and the navigation sees the same key later in
    // the same frame, when the field no longer takes text; it must not count as a new press.
    Frame({KeyCode::Return});  // ends the edit, and does not open the field again
    EXPECT_FALSE(field.isFocused());
    Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Focused(), "Field");
    Frame({KeyCode::Return});
    ASSERT_TRUE(field.isFocused()) << "a later Return opens it";
    // The field was added after the keypad and comes last in the tree, so Tab closes it and wraps
    // round to A.
    Frame({KeyCode::Tab});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Focused(), "A") << "after the field, the first control again";
}

TEST_F(UiFocusNavigation, TheRingIsDrawnLastAndLetsThePointerThrough) {
    Frame({KeyCode::Tab});
    Element& root = canvas->root();
    // The cast gives null if the last child is something else, so it is checked before the ring is
    // used.
    auto* ring = dynamic_cast<FocusRing*>(&root.child(root.childCount() - 1));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target, root.Find("A"));
    EXPECT_FALSE(ring->raycastTarget);
    canvas->root().Add<Element>("Later");
    // The new element was last until this frame; the navigation moves the same ring behind it
    // again, which is why the pointer still matches.
    Frame();
    EXPECT_EQ(&root.child(root.childCount() - 1), ring) << "kept over what comes later";
    pressed.clear();
    // A spans x 200 to 400 and y 1500 to 1620, so this is its middle.
    Click({300, 1560});  // on A, under the ring's area
    EXPECT_EQ(pressed, (std::vector<std::string>{"A"}));
}

}  // namespace
