#pragma once
// An image: a rectangle in one colour, or a region of the canvas's atlas tinted by it, shown whole or filled part way
// (a bar growing from one side, or a gauge sweeping round from the top).
#include <optional>

#include "engine/ui/element.h"
#include "engine/ui/sprite_sheet.h"

namespace Engine::UI {

enum class FillMethod {
    None,        ///< the whole image
    Horizontal,  ///< from the left edge (the right with fillFromEnd)
    Vertical,    ///< from the bottom edge (the top with fillFromEnd)
    Radial,      ///< round the centre clockwise from twelve o'clock (counter-clockwise with fillFromEnd)
};

class Image : public Element {
public:
    explicit Image(std::string name = {});

    /// RGBA 0..1; the tint of the sprite, or the plain colour without one.
    glm::vec4 color{1};
    /// The canvas's sprite shown (canvas->sprites()); kNoSprite: a plain colour.
    SpriteId sprite = kNoSprite;
    FillMethod fillMethod = FillMethod::None;
    /// How much is shown, 0..1 (values outside are clamped).
    float fillAmount = 1;
    /// Fill from the opposite side, or counter-clockwise.
    bool fillFromEnd = false;

    void Paint(PaintContext& context) const override;

protected:
    /// Paints the image's rectangle with a colour and sprite other than its own (a button's looks).
    void PaintAs(PaintContext& context, const glm::vec4& tint, SpriteId shown) const;
};

}  // namespace Engine::UI
