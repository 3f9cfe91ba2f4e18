// The rectangle of a UI element from its anchors, pivot, position, size, rotation and scale, alone and nested.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/rect_transform.h"

using namespace Engine::UI;

namespace {

// Checks the rectangle maths on plain structs, with no canvas or window. Each case builds a
// RectTransform, gets its map from LocalToParent and its own rectangle from LocalRect, and
// compares the mapped corners with positions worked out by hand. Both calls need the same parent
// rectangle, since anchors are fractions of it. Nested elements multiply their maps. Comparisons
// allow kEps, because rotation leaves small rounding errors.
constexpr float kEps = 1e-3f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

struct PlacementCase {
    const char* name;
    RectTransform transform;
    glm::vec2 bottomLeft, topRight;  // in the parent's space, unrotated cases
};

// Rotation and scale keep their defaults; tests that need others set them afterwards.
RectTransform Make(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform t;
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return t;
}

TEST(UiRectTransform, PlacesByAnchorsPivotPositionAndSize) {
    // The parent: 1000 x 500 with its pivot at its centre (its space runs -500..500 by -250..250).
    const UiRect parent{{-500, -250}, {1000, 500}};
    // In the upper-right case the anchor is (500, 250); the offset puts the pivot at (490, 230),
    // and taking off 100 x 50 gives (390, 180). Where anchors differ, the size is added to their
    // span: 1000 - 40 = 960 wide for the inset case.
    const PlacementCase cases[] = {
        {"centred point anchors",
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
         {-50, -25},
         {50, 25}},
        {"lower-left corner, pivot there, offset in",
         Make({0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}),
         {-490, -230},
         {-390, -180}},
        {"upper-right corner, pivot there, offset in",
         Make({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}),
         {390, 180},
         {490, 230}},
        {"pivot off centre moves the rectangle, not the point",
         Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}),
         {0, -50},
         {100, 0}},
        {"stretched over the parent", Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {-500, -250}, {500, 250}},
        {"stretched with an inset of 20 each side",
         Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}),
         {-480, -230},
         {480, 230}},
        {"a bar across the top, 80 tall", Make({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}), {-500, 170}, {500, 250}},
        {"left half, pivot right, moved 10 left",
         Make({0, 0}, {0.5f, 1}, {1, 0.5f}, {-10, 0}, {0, 0}),
         {-510, -250},
         {-10, 250}},
    };
    for (const auto& c : cases) {
        const glm::mat3 m = LocalToParent(c.transform, parent);
        const auto corners = TransformedCorners(m, LocalRect(c.transform, parent));
        // Corners run counter-clockwise from the bottom left, so 0 and 2 are opposite and fix an
        // unrotated rectangle.
        ExpectNear(corners[0], c.bottomLeft, c.name);
        ExpectNear(corners[2], c.topRight, c.name);
    }
}

TEST(UiRectTransform, RotatesAndScalesAboutThePivot) {
    const UiRect parent{{0, 0}, {1000, 1000}};
    struct Case {
        const char* name;
        glm::vec2 pivot;
        float rotation;
        glm::vec2 scale;
        glm::vec2 bottomLeft, bottomRight;  // corners of a 200 x 100 rectangle whose pivot sits at (500, 500)
    };
    // First case: the bottom left lies (-100, -50) from the pivot; a quarter turn takes (x, y) to
    // (-y, x), so (50, -100), which lands on (550, 400). In the last case, scaling after the turn
    // would leave the second corner at (500, 700).
    const Case cases[] = {
        {"quarter turn about the centre", {0.5f, 0.5f}, 90, {1, 1}, {550, 400}, {550, 600}},
        {"quarter turn about the lower-left corner", {0, 0}, 90, {1, 1}, {500, 500}, {500, 700}},
        {"half turn about the centre", {0.5f, 0.5f}, 180, {1, 1}, {600, 550}, {400, 550}},
        {"doubled about the lower-left corner", {0, 0}, 0, {2, 2}, {500, 500}, {900, 500}},
        {"mirrored in x about the centre", {0.5f, 0.5f}, 0, {-1, 1}, {600, 450}, {400, 450}},
        {"doubled then turned: the scale is in the element's own axes", {0, 0}, 90, {2, 1}, {500, 500}, {500, 900}},
    };
    for (const auto& c : cases) {
        RectTransform t = Make({0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, {200, 100});
        t.rotation = c.rotation;
        t.scale = c.scale;
        const auto corners = TransformedCorners(LocalToParent(t, parent), LocalRect(t, parent));
        ExpectNear(corners[0], c.bottomLeft, c.name);
        // With the pivot in the lower-left corner, corner 0 never moves, so this one has to show
        // the turn and scale.
        ExpectNear(corners[1], c.bottomRight, c.name);
    }
}

TEST(UiRectTransform, NestedRectanglesComposeTheirMaps) {
    // A 400 x 400 panel at the canvas's centre, turned a quarter; a 100 x 100 child in its upper-right corner.
    const UiRect canvas{{0, 0}, {1080, 1920}};
    RectTransform panel = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel.rotation = 90;
    const RectTransform child = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    const glm::mat3 panelToCanvas = LocalToParent(panel, canvas);
    const UiRect panelRect = LocalRect(panel, canvas);
    // The rightmost map applies first: child to panel, then panel to canvas. The child's parent is
    // panelRect, in the panel's own space, not the canvas.
    const glm::mat3 childToCanvas = panelToCanvas * LocalToParent(child, panelRect);
    // The child's own upper-right corner is the panel's, which a quarter turn counter-clockwise takes to the
    // upper-left of the panel on the canvas.
    const auto corners = TransformedCorners(childToCanvas, LocalRect(child, panelRect));
    // The panel's corner (200, 200) from its centre turns to (-200, 200), added to the canvas
    // centre (540, 960).
    ExpectNear(corners[2], {540 - 200, 960 + 200}, "child's top-right");
    ExpectNear(corners[0], {540 - 100, 960 + 100}, "child's bottom-left");
}

TEST(UiRectTransform, ContainsIncludesTheBorder) {
    // The second pair is a size, so the far corner is (30, 30).
    const UiRect r{{10, 10}, {20, 20}};
    EXPECT_TRUE(r.Contains({10, 10}));
    EXPECT_TRUE(r.Contains({30, 30}));
    EXPECT_FALSE(r.Contains({30.01f, 20}));
    EXPECT_FALSE(r.Contains({9.99f, 20}));
}

}  // namespace
