// Images drawn whole, from a sprite, and filled part way: bars from either side and a radial sweep from the top.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace Engine::UI;

namespace {

class UiImageFill : public UiTest::CanvasTest {
protected:
    /// A 400 x 200 image with its lower-left corner at (100, 100) of the reference screen.
    Image& Place() {
        Image& image = canvas->root().Add<Image>();
        image.rect.PinTo({0, 0}, {100, 100}, {400, 200});
        Layout();
        return image;
    }
    /// Total area of the painted triangles, pixels squared.
    double PaintedArea() {
        canvas->Paint(0);
        double area = 0;
        const auto& v = canvas->batch().vertices();
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        return area;
    }
    /// The painted vertices' bounding box.
    UiRect PaintedBounds() {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : canvas->batch().vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo, hi - lo};
    }
};

TEST_F(UiImageFill, BarsAndSweepsCoverTheirShare) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool fromEnd;
        double areaShare;
        UiRect bounds;  // pixels
    };
    const Case cases[] = {
        {"whole", FillMethod::None, 0.3f, false, 1.0, {{100, 100}, {400, 200}}},
        {"a quarter from the left", FillMethod::Horizontal, 0.25f, false, 0.25, {{100, 100}, {100, 200}}},
        {"a quarter from the right", FillMethod::Horizontal, 0.25f, true, 0.25, {{400, 100}, {100, 200}}},
        {"half from the bottom", FillMethod::Vertical, 0.5f, false, 0.5, {{100, 100}, {400, 100}}},
        {"a tenth from the top", FillMethod::Vertical, 0.1f, true, 0.1, {{100, 280}, {400, 20}}},
        {"a quarter turn clockwise: the upper-right quarter",
         FillMethod::Radial,
         0.25f,
         false,
         0.25,
         {{300, 200}, {200, 100}}},
        {"a quarter turn counter-clockwise: the upper-left quarter",
         FillMethod::Radial,
         0.25f,
         true,
         0.25,
         {{100, 200}, {200, 100}}},
        {"half a turn: the right half", FillMethod::Radial, 0.5f, false, 0.5, {{300, 100}, {200, 200}}},
        {"a full turn", FillMethod::Radial, 1.0f, false, 1.0, {{100, 100}, {400, 200}}},
        {"past the end is clamped", FillMethod::Horizontal, 1.5f, false, 1.0, {{100, 100}, {400, 200}}},
    };
    Image& image = Place();
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.fillFromEnd = c.fromEnd;
        EXPECT_NEAR(PaintedArea(), c.areaShare * 400 * 200, 1.0) << c.name;
        const UiRect b = PaintedBounds();
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 0.01) << c.name;
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 0.01) << c.name;
        EXPECT_NEAR(b.size.x, c.bounds.size.x, 0.01) << c.name;
        EXPECT_NEAR(b.size.y, c.bounds.size.y, 0.01) << c.name;
    }
    // Nothing at all for an empty fill.
    for (const FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        image.fillMethod = m;
        image.fillAmount = 0;
        EXPECT_EQ(PaintedArea(), 0.0);
    }
}

TEST_F(UiImageFill, RadialSweepGrowsSteadilyWithTheAmount) {
    // Between the stretches of the border the swept area is not linear in the angle, but it never shrinks, and on
    // a square it is exactly the amount's share at every eighth.
    Image& image = canvas->root().Add<Image>();
    image.rect.PinTo({0, 0}, {100, 100}, {200, 200});
    image.fillMethod = FillMethod::Radial;
    Layout();
    double previous = -1;
    for (int step = 0; step <= 64; ++step) {
        image.fillAmount = static_cast<float>(step) / 64;
        const double area = PaintedArea();
        EXPECT_GE(area, previous) << step;
        if (step % 8 == 0) {
            EXPECT_NEAR(area, step / 64.0 * 200 * 200, 0.5) << step;
        }
        previous = area;
    }
}

TEST_F(UiImageFill, ABarShowsTheSamePartOfItsSprite) {
    // A bar filled to a quarter shows the first quarter of its sprite, not the whole sprite squeezed.
    const std::vector<uint8_t> pixels(size_t{64} * 32 * 4, 200);
    Image& image = Place();
    image.sprite = canvas->sprites().AddPixels(pixels.data(), 64, 32, 64 * 4);
    ASSERT_NE(canvas->sprites().Region(image.sprite), nullptr);
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    canvas->Paint(0);
    const auto& v = canvas->batch().vertices();
    ASSERT_EQ(v.size(), 6u);
    float uMax = 0;
    for (const auto& vertex : v) uMax = std::max(uMax, vertex.uv.x);
    const glm::vec4 uv = canvas->sprites().Region(image.sprite)->uv;
    EXPECT_NEAR(uMax, uv.x + (uv.z - uv.x) * 0.25f, 1e-6f);
}

TEST_F(UiImageFill, ColourAndGroupAlphaTintTheVertices) {
    Image& image = Place();
    image.color = {1, 0, 0, 0.5f};
    canvas->Paint(0);
    ASSERT_FALSE(canvas->batch().vertices().empty());
    const glm::vec4 c = canvas->batch().vertices()[0].color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // A plain colour samples the atlas's white block.
    const glm::vec2 uv = canvas->batch().vertices()[0].uv;
    const glm::vec4 white = canvas->atlas().white().uv;
    EXPECT_GE(uv.x, white.x);
    EXPECT_LE(uv.x, white.z);
}

}  // namespace
