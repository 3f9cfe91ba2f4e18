// Rows and columns: children placed in order, spaced, padded, aligned in the free space, stretched across on request,
// inactive ones left out.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::TextAnchor;

namespace {

class UiLayoutGroup : public UiTest::CanvasTest {
protected:
    /// A 1000 x 600 group at (0, 0) of the canvas with three children of 100 x 50, 200 x 60 and 300 x 70.
    LayoutGroup& Group(LayoutGroup::Axis axis) {
        LayoutGroup& g = canvas->root().Add<LayoutGroup>(axis);
        g.rect.PinTo({0, 0}, {0, 0}, {1000, 600});
        const glm::vec2 sizes[] = {{100, 50}, {200, 60}, {300, 70}};
        for (const glm::vec2 s : sizes) {
            Image& child = g.Add<Image>();
            child.rect.sizeDelta = s;
            children.push_back(&child);
        }
        return g;
    }
    /// A child's lower-left corner and size on the canvas.
    static UiRect Placed(const Element& e) {
        const auto c = e.CanvasCorners();
        return {c[0], c[2] - c[0]};
    }
    std::vector<Image*> children;
};

TEST_F(UiLayoutGroup, PlacesChildrenInARowOrAColumn) {
    struct Case {
        const char* name;
        LayoutGroup::Axis axis;
        TextAnchor alignment;
        glm::vec2 first, second, third;  // lower-left corners
    };
    // Padding 10 left, 20 right, 30 top, 40 bottom; spacing 5.
    // Row: a run of 100 + 200 + 300 + 2 * 5 = 610 in 970 free; column: 50 + 60 + 70 + 10 = 190 in 530 free.
    const Case cases[] = {
        {"row from the upper left",
         LayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {10, 520},
         {115, 510},
         {320, 500}},
        {"row centred", LayoutGroup::Axis::Horizontal, TextAnchor::MiddleCenter, {190, 280}, {295, 275}, {500, 270}},
        {"row to the lower right",
         LayoutGroup::Axis::Horizontal,
         TextAnchor::LowerRight,
         {370, 40},
         {475, 40},
         {680, 40}},
        {"column from the upper left",
         LayoutGroup::Axis::Vertical,
         TextAnchor::UpperLeft,
         {10, 520},
         {10, 455},
         {10, 380}},
        {"column centred", LayoutGroup::Axis::Vertical, TextAnchor::MiddleCenter, {445, 350}, {395, 285}, {345, 210}},
        {"column at the bottom right",
         LayoutGroup::Axis::Vertical,
         TextAnchor::LowerRight,
         {880, 180},
         {780, 115},
         {680, 40}},
    };
    for (const auto& c : cases) {
        SetUp();
        children.clear();
        LayoutGroup& g = Group(c.axis);
        g.padding = {10, 20, 30, 40};
        g.spacing = 5;
        g.childAlignment = c.alignment;
        Layout();
        const glm::vec2 expected[] = {c.first, c.second, c.third};
        for (size_t i = 0; i < 3; ++i) {
            const UiRect r = Placed(*children[i]);
            EXPECT_NEAR(r.min.x, expected[i].x, 1e-3) << c.name << " child " << i;
            EXPECT_NEAR(r.min.y, expected[i].y, 1e-3) << c.name << " child " << i;
            EXPECT_NEAR(r.size.x, children[i]->rect.sizeDelta.x, 1e-3) << c.name;
        }
        TearDown();
    }
}

TEST_F(UiLayoutGroup, LeavesOutInactiveChildrenAndStretchesAcrossOnRequest) {
    LayoutGroup& g = Group(LayoutGroup::Axis::Vertical);
    children[0]->SetActive(false);
    g.stretchAcross = true;
    g.padding = {10, 10, 0, 0};
    Layout();
    const UiRect second = Placed(*children[1]);
    EXPECT_NEAR(second.min.y, 600 - 60, 1e-3);  // at the top, where the first would have been
    EXPECT_NEAR(second.size.x, 980, 1e-3);
    EXPECT_NEAR(second.min.x, 10, 1e-3);
    // Pivots off centre do not shift the slots.
    children[2]->rect.pivot = {0, 1};
    Layout();
    EXPECT_NEAR(Placed(*children[2]).min.y, 600 - 60 - 70, 1e-3);
}

}  // namespace
