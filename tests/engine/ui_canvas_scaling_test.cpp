// The canvas scales its 1080 x 1920 layout by the smaller of the two screen ratios, and elements anchored to the
// edges stay at the window's edges whatever its shape.
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace Engine::UI;

namespace {

constexpr float kEps = 1e-2f;

TEST(UiCanvasScale, IsTheSmallerRatioOfScreenToReference) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},         // the reference itself
        {{540, 960}, 0.5f, {1080, 1920}},           // the same shape, smaller
        {{1080, 2400}, 1.0f, {1080, 2400}},         // a taller phone: width decides, the canvas grows in height
        {{1440, 1920}, 1.0f, {1440, 1920}},         // a tablet: height decides, the canvas grows in width
        {{1920, 1080}, 0.5625f, {3413.33f, 1920}},  // landscape
        {{720, 720}, 0.375f, {1920, 1920}},         // square: height decides
        {{0, 960}, 0.0f, {0, 0}},                   // a minimised window: nothing to draw, no division by zero
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CanvasScale(c.screen), c.scale, 1e-5f) << c.screen.x << " x " << c.screen.y;
        const glm::vec2 size = CanvasSize(c.screen);
        EXPECT_NEAR(size.x, c.canvasSize.x, kEps) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(size.y, c.canvasSize.y, kEps) << c.screen.x << " x " << c.screen.y;
    }
}

class UiCanvasAnchors : public UiTest::CanvasTest {};

TEST_F(UiCanvasAnchors, EdgeElementsStayAtTheWindowsEdgesAtAnyAspect) {
    // A 100 x 100 badge in each corner, 20 units in, and a bar stretched across the top, 80 tall.
    Element& root = canvas->root();
    struct Corner {
        glm::vec2 anchor;
        Image* image;
    };
    Corner corners[] = {{{0, 0}, nullptr}, {{1, 0}, nullptr}, {{1, 1}, nullptr}, {{0, 1}, nullptr}};
    for (auto& c : corners) {
        c.image = &root.Add<Image>();
        c.image->rect.PinTo(c.anchor, (glm::vec2(0.5f) - c.anchor) * 40.0f, {100, 100});
    }
    Image& bar = root.Add<Image>("Bar");
    bar.rect.anchorMin = {0, 1};
    bar.rect.anchorMax = {1, 1};
    bar.rect.pivot = {0.5f, 1};
    bar.rect.sizeDelta = {0, 80};

    const glm::vec2 screens[] = {{1080, 1920}, {540, 960}, {1080, 2400}, {1440, 1920}, {1920, 1080}, {333, 1000}};
    for (const glm::vec2 pixels : screens) {
        Layout(pixels);
        const float s = canvas->scaleFactor();
        for (const auto& c : corners) {
            // The badge's outer corner is 20 units (20 * scale pixels) in from the window's corner.
            const auto quad = c.image->CanvasCorners();
            const glm::vec2 outer =
                c.anchor.x == 0 ? (c.anchor.y == 0 ? quad[0] : quad[3]) : (c.anchor.y == 0 ? quad[1] : quad[2]);
            const glm::vec2 expected = c.anchor * pixels + (glm::vec2(0.5f) - c.anchor) * 40.0f * s;
            EXPECT_NEAR(outer.x * s, expected.x, kEps) << pixels.x << " x " << pixels.y;
            EXPECT_NEAR(outer.y * s, expected.y, kEps) << pixels.x << " x " << pixels.y;
            // It keeps its size in canvas units, so its pixels follow the scale.
            EXPECT_NEAR((quad[2].x - quad[0].x) * s, 100 * s, kEps);
        }
        const auto top = bar.CanvasCorners();
        EXPECT_NEAR(top[3].x * s, 0, kEps);
        EXPECT_NEAR(top[2].x * s, pixels.x, kEps);
        EXPECT_NEAR(top[2].y * s, pixels.y, kEps);
        EXPECT_NEAR((top[2].y - top[1].y) * s, 80 * s, kEps);
    }
}

TEST_F(UiCanvasAnchors, ScreenPointsMapToCanvasUnits) {
    Layout({540, 960});
    EXPECT_FLOAT_EQ(canvas->ScreenToCanvas({270, 480}).x, 540);
    EXPECT_FLOAT_EQ(canvas->ScreenToCanvas({270, 480}).y, 960);
}

}  // namespace
