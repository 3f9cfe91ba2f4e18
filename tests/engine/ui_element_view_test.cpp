// Binding objects to element subtrees, moving elements among their siblings and between parents, and buttons with
// several click listeners.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/element_view.h"
#include "ui_fixture.h"

namespace {

using Engine::UI::Element;

// Children get one-letter names, so a whole sibling order can be written and compared as a short
// string such as "bcda".
class ElementTreeTest : public UiTest::CanvasTest {
protected:
    // Joins the names in child order; with one-letter names a character's place in the string is
    // also that child's sibling index.
    static std::string Order(const Element& parent) {
        std::string names;
        for (size_t i = 0; i < parent.childCount(); ++i) names += parent.child(i).name;
        return names;
    }
    // Hangs a new parent under the root on each call, with one child per letter. The canvas owns
    // it, so a test that calls this repeatedly removes the parent itself.
    Element& Children(const std::string& names) {
        Element& parent = canvas->root().Add<Element>("parent");
        for (char name : names) parent.Add<Element>(std::string(1, name));
        return parent;
    }
};

TEST_F(ElementTreeTest, SiblingMovesKeepEveryOtherChildInOrder) {
    struct Case {
        const char* move;
        int to;  // -1: last
        const char* order;
    };
    // The index counts in the finished order: "b" to 3 in "abcd" is lifted out, leaving "acd", and
    // put in at 3, giving "acdb". An index past the end, such as 9, means last, and "c" to 2 is
    // its own place, so nothing moves.
    const Case cases[] = {{"a", -1, "bcda"}, {"d", -1, "abcd"}, {"b", 3, "acdb"}, {"d", 0, "dabc"},
                          {"c", 1, "acbd"},  {"a", 9, "bcda"},  {"c", 2, "abcd"}};
    for (const Case& c : cases) {
        Element& parent = Children("abcd");
        Element& moved = *parent.Find(c.move);
        if (c.to < 0)
            moved.SetAsLastSibling();
        else
            moved.SetSiblingIndex(static_cast<size_t>(c.to));
        EXPECT_EQ(Order(parent), c.order) << c.move << " to " << c.to;
        EXPECT_EQ(moved.siblingIndex(), Order(parent).find(c.move));
        canvas->root().Remove(parent);
    }
}

TEST_F(ElementTreeTest, TheLastSiblingTakesThePressWhereSiblingsOverlap) {
    auto& first = canvas->root().Add<Engine::UI::Button>("first");
    auto& second = canvas->root().Add<Engine::UI::Button>("second");
    // Both buttons cover exactly the same rectangle, so only their order among siblings can decide
    // which one gets the click.
    for (auto* button : {&first, &second}) button->rect.PinTo({0.5f, 0.5f}, {0, 0}, {200, 200});
    int firstClicks = 0, secondClicks = 0;
    first.onClick = [&] { ++firstClicks; };
    second.onClick = [&] { ++secondClicks; };
    // Added earlier, this button would lie under the other one without the move.
    first.SetAsLastSibling();
    Layout();
    Click(screen / 2.0f);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);
}

TEST_F(ElementTreeTest, AMovedChildKeepsItsFieldsAndRefusesToGoUnderItself) {
    Element& parent = Children("ab");
    Element& a = *parent.Find("a");
    a.rect.anchoredPosition = {10, 20};
    Element& inner = a.Add<Element>("inner");
    // Going under its own descendant would cut the pair loose from the tree in a loop, so the call
    // must leave everything in place.
    parent.MoveChild(a, inner);  // into its own subtree: refused
    EXPECT_EQ(Order(parent), "ab");
    parent.MoveChild(a, *parent.Find("b"));
    EXPECT_EQ(Order(parent), "b");
    EXPECT_EQ(a.parent(), parent.Find("b"));
    EXPECT_EQ(a.canvas(), canvas);
    EXPECT_EQ(a.rect.anchoredPosition, glm::vec2(10, 20));
}

TEST_F(ElementTreeTest, AViewShowsItsSubtreeWhileItsObjectIsActiveAndRemovesItWithTheObject) {
    Element& element = canvas->root().Add<Element>("screen");
    Engine::GameObject* parentObject = Engine::GameObject::Create("parent");
    Engine::GameObject* object = Engine::GameObject::Create("screen", &parentObject->transform());
    // Switched off before the binding, so Bind itself has to apply the object's current state; no
    // later change would do it.
    object->SetActive(false);
    auto* view = object->AddComponent<Engine::UI::ElementView>();
    view->Bind(*canvas, element);
    EXPECT_FALSE(element.active());  // bound to an inactive object
    object->SetActive(true);
    EXPECT_TRUE(element.active());
    parentObject->SetActive(false);  // inactive in the hierarchy
    EXPECT_FALSE(element.active());
    parentObject->SetActive(true);
    EXPECT_TRUE(element.active());
    view->SetEnabled(false);
    EXPECT_FALSE(element.active());
    view->SetEnabled(true);
    // Counted while the element still hangs under the root, to show that exactly one child goes
    // with the object.
    const size_t before = canvas->root().childCount();
    Engine::GameObject::Destroy(object);
    Engine::Runtime::Frame(1.0f / 60);
    EXPECT_EQ(canvas->root().childCount(), before - 1);
    EXPECT_EQ(canvas->root().Find("screen"), nullptr);
}

TEST_F(ElementTreeTest, AViewWhoseElementWasRemovedByItsOwnerLetsGoOfIt) {
    Element& rows = canvas->root().Add<Element>("rows");
    Element& row = rows.Add<Element>("row");
    Engine::GameObject* object = Engine::GameObject::Create("row");
    auto* view = object->AddComponent<Engine::UI::ElementView>();
    view->Bind(*canvas, row);
    canvas->root().Remove(rows);  // the owner clears its rows; the canvas destroys them at its next update
    // Only an ancestor was removed, and the row stays alive until the update, so the view may
    // still point to it.
    EXPECT_EQ(view->element(), &row);
    canvas->Update();
    // The row is destroyed by now; the reference must not be used any more, and the view has to
    // hold null.
    EXPECT_EQ(view->element(), nullptr);
    object->SetActive(false);  // nothing to touch any more
    Engine::GameObject::Destroy(object);
    Engine::Runtime::Frame(1.0f / 60);
}

TEST_F(ElementTreeTest, ClickListenersRunInOrderAndMayRemoveThemselvesOrOthers) {
    auto& button = canvas->root().Add<Engine::UI::Button>("b");
    button.rect.PinTo({0.5f, 0.5f}, {0, 0}, {200, 200});
    Layout();
    std::vector<std::string> calls;
    button.onClick = [&] { calls.push_back("onClick"); };
    int second = 0;
    // The lambda reads its own id through a reference. That works because it runs only on a click,
    // after AddClickListener has returned and the id is set.
    const int first = button.AddClickListener([&] {
        calls.push_back("first");
        button.RemoveClickListener(first);  // only once
    });
    second = button.AddClickListener([&] {
        calls.push_back("second");
        button.AddClickListener([&] { calls.push_back("added"); });  // waits for the next click
    });
    const int third = button.AddClickListener([&] { calls.push_back("third"); });
    button.AddClickListener([&] {
        calls.push_back("fourth");
        // The second listener has already run in this click, so its removal shows only in the next
        // one.
        button.RemoveClickListener(second);
    });
    Click(screen / 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"onClick", "first", "second", "third", "fourth"}));
    calls.clear();
    button.RemoveClickListener(third);
    button.RemoveClickListener(12345);  // unknown: nothing
    Click(screen / 2.0f);
    // The first and second were removed during the first click and the third between clicks. The
    // second ran once, so there is just one "added", behind the fourth.
    EXPECT_EQ(calls, (std::vector<std::string>{"onClick", "fourth", "added"}));
}

}  // namespace
