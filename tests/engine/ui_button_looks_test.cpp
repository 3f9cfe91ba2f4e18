// A button's looks: held down, disabled, or inside a group that is not interactable, it keeps drawing its own sprite
// in the look's colour, unless the look names a sprite of its own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using namespace Engine::UI;
using Engine::PointerPhase;

namespace {

class UiButtonLooks : public UiTest::CanvasTest {
protected:
    /// A sprite of one grey level, so that each sprite is told apart by its place in the atlas.
    SpriteId AddSprite(uint8_t level) {
        const std::vector<uint8_t> pixels(size_t{16} * 16 * 4, level);
        return canvas->sprites().AddPixels(pixels.data(), 16, 16, 16 * 4);
    }
    /// The atlas rectangle the painted quad samples (min u, min v, max u, max v).
    glm::vec4 PaintedUv() {
        canvas->Paint(0);
        const auto& v = canvas->batch().vertices();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& vertex : v) {
            lo = glm::min(lo, vertex.uv);
            hi = glm::max(hi, vertex.uv);
        }
        return {lo, hi};
    }
};

TEST_F(UiButtonLooks, EveryStateDrawsTheButtonsOwnSpriteUnlessItsLookNamesOne) {
    // The atlas's first sprite is not the button's: a look that fell back to sprite 0 would draw it.
    const SpriteId first = AddSprite(40);
    const SpriteId own = AddSprite(200);
    const SpriteId pressedSprite = AddSprite(120);
    ASSERT_EQ(first, 0);
    ASSERT_NE(canvas->sprites().Region(own), nullptr);
    ASSERT_NE(canvas->sprites().Region(pressedSprite), nullptr);

    enum class State { Normal, Pressed, Disabled, InADisabledGroup };
    struct Case {
        const char* name;
        State state;
        bool pressedLookNamesASprite;
        SpriteId shown;
        glm::vec4 tint;
    };
    const Button defaults;
    const Case cases[] = {
        {"normal", State::Normal, false, own, defaults.normalLook.color},
        {"pressed", State::Pressed, false, own, defaults.pressedLook.color},
        {"disabled", State::Disabled, false, own, defaults.disabledLook.color},
        {"in a group that is not interactable", State::InADisabledGroup, false, own, defaults.disabledLook.color},
        {"pressed, with a pressed sprite", State::Pressed, true, pressedSprite, defaults.pressedLook.color},
        {"normal, with a pressed sprite", State::Normal, true, own, defaults.normalLook.color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasGroup& group = canvas->root().Add<CanvasGroup>("Group");
        group.rect.StretchToParent();
        group.interactable = c.state != State::InADisabledGroup;
        Button& button = group.Add<Button>("Button");
        button.rect.PinTo({0, 0}, {100, 100}, {200, 100});
        button.sprite = own;
        if (c.pressedLookNamesASprite) button.pressedLook.sprite = pressedSprite;
        button.interactable = c.state != State::Disabled;
        Layout();
        if (c.state == State::Pressed) {
            Pointer(PointerPhase::Down, {200, 150});
            ASSERT_TRUE(button.isPressed());
        }
        // Only the button is painted: its quad samples exactly the sprite shown.
        EXPECT_EQ(PaintedUv(), canvas->sprites().Region(c.shown)->uv);
        ASSERT_FALSE(canvas->batch().vertices().empty());
        EXPECT_EQ(canvas->batch().vertices()[0].color, c.tint);
        if (c.state == State::Pressed) Pointer(PointerPhase::Up, {200, 150});
        canvas->root().Remove(group);
    }
}

}  // namespace
