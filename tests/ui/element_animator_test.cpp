// The element animator: slides, scaling and fades on real time, when a hide's callback runs, the elastic ease, and
// the parts it adds (a transparency group, a moving child under a canvas's root).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/main_loop.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_view.h"
#include "support/engine_fixture.h"
#include "ui/element_animator.h"
#include "ui/ui_canvas.h"

namespace {

using UI::ElementAnimator;
using UI::HideSideType;

// One step of 1/60 s, so the frame counts in the tests read as time: 15 frames are 0.25 s, 30 are
// the default half second of an animation.
constexpr float kFrame = 1.0f / 60;

// Each test builds an object with MakeAnimator, changes fields if it needs to, calls Init, and
// then steps the engine with Frames. The two listeners write to `events`, so the order of OnShow,
// OnHide and a hide's own callback can be compared as a list. `element` and `object` refer to the
// last animator made, which is why a loop over cases has to Discard one before it makes the next.
class ElementAnimatorTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::MainLoop::InstallHeadless();
        canvas = &UI::UICanvas::Instance()->Canvas();
        // The hidden positions are worked out from the canvas's size, so it is laid out before an
        // animator is initialised; 1080 x 1920 gives the numbers the tests expect.
        canvas->Layout({1080, 1920});
    }

    /// A 400 x 300 element in the middle of the screens' layer, bound to a new object with an animator.
    ElementAnimator* MakeAnimator(HideSideType show, HideSideType hide, bool group = true) {
        Engine::UI::Element& layer = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens);
        // With `group` the element is itself a CanvasGroup, which has the alpha a fade writes and
        // Alpha() reads. Without it the element is plain, for the case where the animator has to
        // supply the group.
        Engine::UI::Element& e =
            group ? layer.Add<Engine::UI::CanvasGroup>("screen") : layer.Add<Engine::UI::Element>("screen");
        // Pinned to the middle with no offset, so the shown position is (0, 0) and every expected
        // position is measured from there.
        e.rect.PinTo({0.5f, 0.5f}, {0, 0}, {400, 300});
        element = &e;
        object = Engine::GameObject::Create("screen");
        // The animator is handed no element of its own; it reaches this one through the object's
        // view, so the view is bound first.
        object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, e);
        auto* animator = object->AddComponent<ElementAnimator>();
        animator->ShowType = show;
        animator->HideType = hide;
        animator->OnShow() = [this] { events.push_back("OnShow"); };
        animator->OnHide() = [this] { events.push_back("OnHide"); };
        return animator;
    }
    /// Removes the last animator's object, so that its animation does not go on into the next case.
    void Discard() {
        Engine::GameObject::Destroy(object);
        Frames(1);
        // Cleared after the frame, so that anything the destruction raised does not count for the
        // next case.
        events.clear();
    }
    // The step given to the runtime is real time: a lowered time scale slows the game but not the
    // animations measured with it.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(kFrame);
    }
    // Needs an element made with `group` true, since the result of the cast is used directly.
    float Alpha() const { return dynamic_cast<Engine::UI::CanvasGroup*>(element)->alpha; }

    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::Element* element = nullptr;
    Engine::GameObject* object = nullptr;
    std::vector<std::string> events;
};

TEST(ElementAnimatorEasing, TheEasesMeetTheirEndsAndTheShowingOneOvershoots) {
    struct Case {
        float t, jump, easeIn, easeOut;
    };
    // The values follow EaseIn(t, j) = t²·(1 − j) + t³·j and EaseOut(t, j) = 1 − EaseIn(1 − t, j).
    // For t = 2/3 and j = 2, EaseIn(1/3) is −0.1111 + 0.0741 = −0.037, so EaseOut gives 1.037,
    // past its end. With j = 0 both are plain squares: 0.3² = 0.09 and 1 − 0.7² = 0.51.
    const Case cases[] = {
        {0, 2, 0, 0},
        {1, 2, 1, 1},
        {0.5f, 2, 0, 1},  // EaseIn(0.5, 2) = 0.25·(−1) + 0.125·2 = 0
        {2.0f / 3, 2, 0.148148f, 1.037037f},
        {0.5f, 0, 0.25f, 0.75f},
        {0.3f, 0, 0.09f, 0.51f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ElementAnimator::EaseIn(c.t, c.jump), c.easeIn, 1e-5f) << c.t << " " << c.jump;
        EXPECT_NEAR(ElementAnimator::EaseOut(c.t, c.jump), c.easeOut, 1e-5f) << c.t << " " << c.jump;
    }
    EXPECT_FLOAT_EQ(ElementAnimator::EaseIn(0.5f), 0.25f);  // t² by default
    // The check goes by number: 1 to 4 are the four sides, while 0, 5 and 6 do not move.
    // Reordering the enumeration would break it.
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(ElementAnimator::IsMoveType(static_cast<HideSideType>(type)), type >= 1 && type <= 4) << type;
}

TEST_F(ElementAnimatorTest, HiddenPositionsLieJustPastTheCanvasEdges) {
    struct Case {
        HideSideType type;
        glm::vec3 hidden;
    };
    // The canvas is 1080 x 1920, the element 400 x 300 at (0, 0).
    const Case cases[] = {{HideSideType::MoveTop, {0, 1920 + 300, 0}},
                          {HideSideType::MoveBottom, {0, -300, 0}},
                          {HideSideType::MoveLeft, {-400, 0, 0}},
                          {HideSideType::MoveRight, {1080 + 400, 0, 0}},
                          {HideSideType::Scale, {0, 0, 0}},
                          {HideSideType::None, {0, 0, 0}}};
    for (const Case& c : cases) {
        // The same kind is used for both directions, so the start of a show and the end of a hide
        // must be the same point.
        ElementAnimator* animator = MakeAnimator(c.type, c.type);
        animator->Init(false);
        EXPECT_EQ(animator->StartPosition(), c.hidden) << static_cast<int>(c.type);
        EXPECT_EQ(animator->HidePosition(), c.hidden) << static_cast<int>(c.type);
        EXPECT_EQ(animator->ShowPosition(), glm::vec3(0)) << static_cast<int>(c.type);
        Discard();
    }
}

TEST_F(ElementAnimatorTest, RealTimeDrivesTheAnimationsWhileTheGameIsSlowed) {
    struct Case {
        HideSideType type;
        int frames;
        float progress;  // of the way from hidden to shown
    };
    // ShowTime 0.5 s: 15 frames of 1/60 s real time are half of it, whatever the time scale. A fade's first step
    // already counts the frame it starts in, so it is one frame ahead.
    const Case cases[] = {{HideSideType::MoveTop, 15, 0.5f},     {HideSideType::MoveTop, 30, 1},
                          {HideSideType::Scale, 15, 0.5f},       {HideSideType::Scale, 30, 1},
                          {HideSideType::Alpha, 15, 16.0f / 30}, {HideSideType::Alpha, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ElementAnimator* animator = MakeAnimator(c.type, c.type);
        animator->Init(false);
        animator->InstantHide();
        // At this scale 15 frames are only 0.0125 s of game time. An animation that ran on game
        // time would be 2.5% of the way, far from the half expected here.
        Engine::Time::SetTimeScale(0.05f);
        Frames(1);
        // The frame above belongs to the hidden state; from here on only what the show raises is
        // counted.
        events.clear();
        animator->Show();
        Frames(c.frames);
        switch (c.type) {
            case HideSideType::MoveTop:
                // Without Elastic the slide is linear: 2220 · (1 − 0.5) = 1110 after 15 frames.
                // One frame moves it 74 units, so the tolerance of 0.5 also catches a slide that
                // is a single frame off.
                EXPECT_NEAR(element->rect.anchoredPosition.y, 2220 * (1 - c.progress), 0.5f);
                break;
            case HideSideType::Scale: EXPECT_NEAR(element->rect.scale.x, c.progress, 1e-3f); break;
            default: EXPECT_NEAR(Alpha(), c.progress, 1e-4f); break;
        }
        EXPECT_EQ(events.size(), c.progress == 1 ? 1u : 0u);  // OnShow once it has ended
        // The time scale is global and would otherwise carry over into the next case.
        Engine::Time::SetTimeScale(1);
        Discard();
    }
}

TEST_F(ElementAnimatorTest, TheHideCallbackRunsAtOnceOrWhenTheAnimationEnds) {
    struct Case {
        HideSideType type;
        bool afterAnimation;
        std::vector<std::string> atOnce, atEnd;
    };
    // `atOnce` is the whole list when Hide returns, `atEnd` the list 31 frames later. A callback
    // that waits comes after OnHide, one that does not comes before it. With None the hide is over
    // inside the call, so both settings give the same order.
    const Case cases[] = {
        {HideSideType::MoveTop, false, {"callback"}, {"callback", "OnHide"}},
        {HideSideType::MoveTop, true, {}, {"OnHide", "callback"}},
        {HideSideType::Scale, true, {}, {"OnHide", "callback"}},
        {HideSideType::Alpha, true, {}, {"OnHide", "callback"}},
        {HideSideType::None, true, {"OnHide", "callback"}, {"OnHide", "callback"}},
        {HideSideType::None, false, {"OnHide", "callback"}, {"OnHide", "callback"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.afterAnimation ? " after" : " at once"));
        ElementAnimator* animator = MakeAnimator(c.type, c.type);
        // Init's argument decides when a hide's callback runs: true holds it back until the
        // animation has ended.
        animator->Init(c.afterAnimation);
        animator->InstantShow();
        events.clear();
        animator->Hide([this] { events.push_back("callback"); });
        EXPECT_EQ(events, c.atOnce);
        // One frame short of the half second, so an animated object must still be active; None has
        // already switched it off. The two frames that follow go past the end.
        Frames(29);
        EXPECT_EQ(object->activeSelf(), c.type != HideSideType::None);
        Frames(2);
        EXPECT_EQ(events, c.atEnd);
        EXPECT_FALSE(object->activeSelf());
        Discard();
    }
}

TEST_F(ElementAnimatorTest, ShowTypeNoneCompletesInTheSameCall) {
    ElementAnimator* animator = MakeAnimator(HideSideType::None, HideSideType::None);
    animator->Init(false);
    animator->InstantHide();
    animator->Show();
    // The list was not cleared after InstantHide, so this also shows that hiding at once raises no
    // OnHide.
    EXPECT_EQ(events, std::vector<std::string>{"OnShow"});
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(ElementAnimatorTest, AnElasticShowPassesTheTargetByAboutFourPercentAndEndsOnIt) {
    ElementAnimator* animator = MakeAnimator(HideSideType::MoveTop, HideSideType::MoveTop);
    animator->Elastic = true;
    // One second for each direction makes t the frame count divided by 60.
    animator->ShowTime = 1;
    animator->HideTime = 1;
    animator->Init(false);
    animator->InstantHide();
    animator->Show();
    const float from = 2220;  // hidden y; shown y is 0
    Frames(40);               // t = 2/3
    // EaseOut(2/3, 2) is 1.037, so y is 2220 · (1 − 1.037), about −82. Divided by −2220, that is
    // the overshoot as a share of the way.
    EXPECT_NEAR(element->rect.anchoredPosition.y / -from, 0.037f, 0.001f);
    Frames(20);
    // Compared exactly: the last step has to land on the target itself, with no rounding left over
    // from the ease.
    EXPECT_EQ(element->rect.anchoredPosition.y, 0);
    // Hiding accelerates (t²) and never passes its target.
    animator->Hide(nullptr);
    Frames(30);
    // Half of the second has passed: 0.5² · 2220 = 555.
    EXPECT_NEAR(element->rect.anchoredPosition.y, 0.25f * from, 1);
}

TEST_F(ElementAnimatorTest, AFadeToTheCurrentOpacityCompletesOnItsFirstStep) {
    ElementAnimator* animator = MakeAnimator(HideSideType::Alpha, HideSideType::Alpha);
    animator->Init(false);
    animator->InstantShow();
    animator->Show();  // already opaque
    // No frame has run. The first step is taken inside Show, finds nothing left to fade and
    // completes there.
    EXPECT_EQ(events, std::vector<std::string>{"OnShow"});
}

TEST_F(ElementAnimatorTest, AFadeInWithASlideOutPutsThePositionBackAndFadesInPlace) {
    ElementAnimator* animator = MakeAnimator(HideSideType::Alpha, HideSideType::MoveTop);
    animator->Init(false);
    animator->InstantShow();
    animator->Hide(nullptr);
    Frames(15);
    EXPECT_GT(element->rect.anchoredPosition.y, 500);  // sliding up
    EXPECT_EQ(Alpha(), 1);                             // opacity untouched
    Frames(16);
    // 31 frames are past the hide's end. The slide is undone and the opacity set to 0 instead,
    // because the next show only fades and would otherwise leave the element off the canvas.
    EXPECT_EQ(element->rect.anchoredPosition, glm::vec2(0));  // back where it is shown
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(object->activeSelf());
    animator->Show();
    EXPECT_TRUE(object->activeSelf());
    // 14 frames and the starting one make 15 of 30, hence half opacity; the 15 further on complete
    // it.
    Frames(14);  // the fade's first step counted the frame it started in
    EXPECT_EQ(element->rect.anchoredPosition, glm::vec2(0));
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(ElementAnimatorTest, ShowFromHideAlternatesTheSides) {
    ElementAnimator* animator = MakeAnimator(HideSideType::MoveLeft, HideSideType::MoveRight);
    animator->ShowFromHide = true;
    animator->Init(false);
    animator->InstantHide();
    const glm::vec3 left{-400, 0, 0}, right{1480, 0, 0};
    const glm::vec3 starts[] = {left, right, left};
    // Each hide leaves by the side opposite to the one the show came from, and the next show
    // starts where that hide ended. So the first round goes from −400 to 1480, the second from
    // 1480 back to −400, and the third repeats the first.
    for (const glm::vec3& start : starts) {
        EXPECT_EQ(animator->StartPosition(), start);
        animator->Show();
        EXPECT_EQ(element->rect.anchoredPosition, glm::vec2(start));  // the first step starts where it is
        Frames(31);
        animator->Hide(nullptr);
        Frames(31);
        EXPECT_EQ(element->rect.anchoredPosition, glm::vec2(start == left ? right : left));
    }
}

TEST_F(ElementAnimatorTest, AFadeWithoutAGroupPutsOneAroundTheElement) {
    ElementAnimator* animator = MakeAnimator(HideSideType::Alpha, HideSideType::Alpha, false);
    Engine::UI::Element* layer = element->parent();
    // Read before Init, which puts the group between the layer and the element and so changes the
    // element's parent.
    const size_t index = element->siblingIndex();
    animator->Init(false);
    ASSERT_NE(animator->Group(), nullptr);
    EXPECT_EQ(element->parent(), animator->Group());
    EXPECT_EQ(animator->Group()->parent(), layer);
    // The group takes the element's old place among its siblings, so what is drawn over or under
    // it stays the same.
    EXPECT_EQ(animator->Group()->siblingIndex(), index);
    // The view now refers to the group, and hiding therefore switches off the group with the
    // element inside it.
    EXPECT_EQ(object->GetComponent<Engine::UI::ElementView>()->element(), animator->Group());
    animator->InstantHide();
    EXPECT_FALSE(animator->Group()->active());
}

TEST_F(ElementAnimatorTest, ACanvasRootMovesThroughOneChildHoldingAllItsChildren) {
    Engine::GameObject* own = Engine::GameObject::Create("own canvas");
    auto* ownCanvas = own->AddComponent<Engine::UI::Canvas>();
    ownCanvas->root().Add<Engine::UI::Element>("a");
    ownCanvas->root().Add<Engine::UI::Element>("b");
    // The view is bound to the canvas's root itself, the case in which Init adds a child and moves
    // that in the root's stead.
    own->AddComponent<Engine::UI::ElementView>()->Bind(*ownCanvas, ownCanvas->root());
    auto* animator = own->AddComponent<ElementAnimator>();
    animator->Init(false);
    Engine::UI::Element& root = ownCanvas->root();
    ASSERT_EQ(root.childCount(), 1u);
    EXPECT_EQ(root.child(0).name, "MovingObject");
    // "a" and "b" now sit under the added child, so moving it carries both along.
    EXPECT_EQ(root.child(0).childCount(), 2u);
    EXPECT_EQ(animator->MovingElement(), &root.child(0));
}

// A page that scales in and fades out, closed before its scale-in ends (a quick tap on the consent popup): the end of
// the scale-in no longer shows the page again, so the fade-out runs to its end and the page goes.
TEST_F(ElementAnimatorTest, AHideDuringAShowOfAnotherKindEndsHidden) {
    ElementAnimator* animator = MakeAnimator(HideSideType::Scale, HideSideType::Alpha);
    // Init is not called here: Show has to work without it.
    animator->Show();
    Frames(3);
    animator->Hide(nullptr);
    // Two seconds, longer than the scale-in and the fade-out together, so an ending of either that
    // came late would have shown itself.
    Frames(120);
    EXPECT_FALSE(object->activeSelf()) << "the page is gone";
    EXPECT_EQ(events, (std::vector<std::string>{"OnHide"})) << "the page never counts as shown after its hide";
    Discard();
}

TEST_F(ElementAnimatorTest, AHideOfADestroyedObjectStillCallsTheCallback) {
    ElementAnimator* animator = MakeAnimator(HideSideType::MoveTop, HideSideType::MoveTop);
    animator->Init(true);
    Engine::GameObject::Destroy(object);
    bool called = false;
    // Init(true) would hold the callback back until the slide ends, but a destroyed object has no
    // slide to wait for. The callback must still run inside the call, or a caller waiting for it
    // would hang.
    animator->Hide([&] { called = true; });
    EXPECT_TRUE(called);
}

}  // namespace
