// Pointer events go to the top-most target under the pointer: later siblings and children over earlier ones, labels
// passing presses to their button, groups that let the pointer through, disabled controls that swallow it.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::PointerPhase;

namespace {

class UiPointerRouting : public UiTest::CanvasTest {
protected:
    /// A 200 x 200 button centred at `at` (reference units = pixels at 1080 x 1920) that counts its clicks.
    Button& ButtonAt(Element& parent, glm::vec2 at, int& clicks) {
        Button& b = parent.Add<Button>();
        b.rect.PinTo({0, 0}, at - glm::vec2(100), {200, 200});
        b.onClick = [&clicks] { ++clicks; };
        return b;
    }
};

TEST_F(UiPointerRouting, TheTopMostTargetWins) {
    int under = 0, over = 0;
    ButtonAt(canvas->root(), {500, 500}, under);
    Button& top = ButtonAt(canvas->root(), {550, 500}, over);  // added later: drawn over the first
    Layout();
    EXPECT_TRUE(Click({520, 500}));  // where both are
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    EXPECT_TRUE(Click({420, 500}));  // only the lower one
    EXPECT_EQ(under, 1);
    // Hidden, the top one lets the lower one have the pointer.
    top.SetActive(false);
    Layout();
    Click({520, 500});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
    // Nothing there: the canvas does not take the pointer.
    EXPECT_FALSE(Click({900, 1500}));
    EXPECT_EQ(canvas->HitTest({900, 1500}).target, nullptr);
}

TEST_F(UiPointerRouting, APressOnALabelGoesToItsButton) {
    int clicks = 0;
    Button& button = ButtonAt(canvas->root(), {500, 500}, clicks);
    Text& label = button.Add<Text>("Label", "Play");
    label.rect.StretchToParent();
    label.raycastTarget = true;
    Layout();
    const auto hit = canvas->HitTest({500, 500});
    EXPECT_EQ(hit.target, &label);
    EXPECT_EQ(hit.handler, &button);
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerRouting, AClickNeedsTheReleaseOverTheButton) {
    int clicks = 0;
    Button& button = ButtonAt(canvas->root(), {500, 500}, clicks);
    Layout();
    Pointer(PointerPhase::Down, {500, 500});
    EXPECT_TRUE(button.isPressed());
    Pointer(PointerPhase::Drag, {800, 500});  // dragged off: no longer shown pressed
    EXPECT_FALSE(button.isPressed());
    EXPECT_TRUE(Pointer(PointerPhase::Up, {800, 500}));  // the canvas still took the pointer it pressed
    EXPECT_EQ(clicks, 0);
    // Pressed elsewhere and released over it: not a click either.
    Pointer(PointerPhase::Down, {900, 900});
    Pointer(PointerPhase::Up, {500, 500});
    EXPECT_EQ(clicks, 0);
    // A pointer that leaves the window cancels the press.
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Exit, {500, 500});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerRouting, GroupsPassOrBlockThePointer) {
    struct Case {
        const char* name;
        bool blocks;
        bool interactable;
        int overClicks, underClicks;
        bool taken;
    };
    const Case cases[] = {
        {"a blocking group: its button has it", true, true, 1, 0, true},
        {"a group that does not block: the button under it has it", false, true, 0, 1, true},
        {"a blocking group that is not interactable: nobody clicks, nothing under is pressed", true, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh canvas per case
        int under = 0, over = 0;
        ButtonAt(canvas->root(), {500, 500}, under);
        CanvasGroup& group = canvas->root().Add<CanvasGroup>();
        group.rect.StretchToParent();
        group.blocksPointer = c.blocks;
        group.interactable = c.interactable;
        ButtonAt(group, {500, 500}, over);
        Layout();
        EXPECT_EQ(Click({500, 500}), c.taken) << c.name;
        EXPECT_EQ(over, c.overClicks) << c.name;
        EXPECT_EQ(under, c.underClicks) << c.name;
        TearDown();
    }
}

TEST_F(UiPointerRouting, ADisabledButtonSwallowsThePointerAndDoesNothing) {
    int under = 0, clicks = 0;
    ButtonAt(canvas->root(), {500, 500}, under);
    Button& disabled = ButtonAt(canvas->root(), {500, 500}, clicks);
    disabled.interactable = false;
    Layout();
    EXPECT_TRUE(Click({500, 500}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0);
    // Disabled while held: the release does not click.
    disabled.interactable = true;
    Pointer(PointerPhase::Down, {500, 500});
    disabled.interactable = false;
    Pointer(PointerPhase::Up, {500, 500});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerRouting, RotatedAndScaledButtonsAreHitWhereTheyAreDrawn) {
    int clicks = 0;
    Button& button = ButtonAt(canvas->root(), {500, 500}, clicks);
    button.rect.sizeDelta = {400, 40};
    button.rect.pivot = {0.5f, 0.5f};
    button.rect.anchoredPosition = {500, 500};
    button.rect.rotation = 90;  // now 40 wide and 400 tall
    Layout();
    EXPECT_FALSE(Click({650, 500}));
    EXPECT_TRUE(Click({500, 680}));
    EXPECT_EQ(clicks, 1);
    button.rect.scale = {0.5f, 0.5f};  // 20 x 200
    Layout();
    EXPECT_FALSE(Click({500, 650}));
    EXPECT_TRUE(Click({500, 580}));
    // At another window size the same canvas point is another pixel.
    Layout({540, 960});
    EXPECT_TRUE(Click({250, 290}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiPointerRouting, FingersArePressedApart) {
    int left = 0, right = 0;
    Button& a = ButtonAt(canvas->root(), {300, 500}, left);
    ButtonAt(canvas->root(), {800, 500}, right);
    Layout();
    Pointer(PointerPhase::Down, {300, 500}, 0);
    Pointer(PointerPhase::Down, {800, 500}, 1);
    EXPECT_TRUE(canvas->IsPointerHeld(1));
    Pointer(PointerPhase::Up, {800, 500}, 1);
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(a.isPressed());
    Pointer(PointerPhase::Up, {300, 500}, 0);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(canvas->IsPointerHeld(0));
}

TEST_F(UiPointerRouting, AnElementRemovedWhileHeldIsForgotten) {
    int clicks = 0;
    Button& button = ButtonAt(canvas->root(), {500, 500}, clicks);
    Layout();
    Pointer(PointerPhase::Down, {500, 500});
    canvas->root().Remove(button);
    Pointer(PointerPhase::Drag, {510, 500});  // would reach a destroyed button
    Pointer(PointerPhase::Up, {510, 500});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerRouting, AClickHandlerMayRemoveItsOwnButton) {
    int under = 0;
    ButtonAt(canvas->root(), {500, 500}, under);
    Button& doomed = canvas->root().Add<Button>("Doomed");
    doomed.rect.PinTo({0, 0}, {400, 400}, {200, 200});
    int clicks = 0;
    doomed.onClick = [&] {
        ++clicks;
        canvas->root().Remove(doomed);  // the button is still running its release here
    };
    Layout();
    Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas->root().Find("Doomed"), nullptr);
    // Gone from the tree at once: the next press reaches what was under it.
    Layout();
    Click({500, 500});
    EXPECT_EQ(under, 1);
    canvas->Update();  // destroyed here
    EXPECT_EQ(clicks, 1);
}

}  // namespace
