#pragma once
// A text: UTF-8 with colour tags, laid out in the element's rectangle (text_layout.h) with glyphs of the canvas's font
// rasterised at the canvas's scale, and an outline or a drop shadow to stand out over a busy picture. Changing the
// text every frame allocates nothing once the string's capacity and the canvas's glyphs cover it.
#include <string>
#include <string_view>

#include "engine/ui/element.h"
#include "engine/ui/text_layout.h"

namespace Engine::UI {

enum class TextEffect {
    None,
    Outline,  ///< each glyph's picture stroked by the effect distance, in the effect colour, under the text
    Shadow,   ///< the glyphs drawn once in the effect colour, shifted right and down by the effect distance
};

class Text : public Element {
public:
    explicit Text(std::string name = {}, std::string_view text = {});

    /// Replaces the shown text (reusing the string's room).
    void SetText(std::string_view value) { _text.assign(value); }
    /// The text as set, tags included.
    const std::string& text() const { return _text; }

    /// The translation key the text shows, when it shows one (empty: a literal text); kept so that the text can be
    /// translated again when the language changes.
    std::string translationKey;

    /// Size, colour, alignment, wrapping and whether tags are read.
    TextStyle style;
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0, 0, 0, 1};
    /// Canvas units (typically 2..4).
    glm::vec2 effectDistance{3, 3};

    void Paint(PaintContext& context) const override;

    /// The outline's stroke in pixels for an effect distance (canvas units) at a scale: the larger of its two parts,
    /// at least one pixel.
    static int OutlinePixels(const glm::vec2& distance, float pixelsPerUnit);

private:
    std::string _text;
};

}  // namespace Engine::UI
