/*
 * Paints a text by laying it out afresh on each Paint and emitting one quad per placed glyph,
 * after the quads of its outline or shadow. The layout and the glyph atlas come from the paint
 * context, so this element keeps no glyphs itself. Layout results are in canvas units from the
 * rectangle's lower-left corner, hence r.min is added everywhere.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/glyph_atlas.h"
#include "engine/ui/quad_batch.h"
#include "engine/ui/ui_atlas.h"

namespace Engine::UI {

Text::Text(std::string elementName, std::string_view value) : Element(std::move(elementName)), _text(value) {}

int Text::OutlinePixels(const glm::vec2& distance, float pixelsPerUnit) {
    const float reach = std::max(std::abs(distance.x), std::abs(distance.y)) * pixelsPerUnit;
    // A distance of {3, 2} at 0.5 pixels a unit reaches 1.5 pixels and rounds to 2.
    return std::clamp(static_cast<int>(std::lround(reach)), 1, GlyphAtlas::kMaxOutline);
}

void Text::Paint(PaintContext& context) const {
    const UiRect& r = localRect();
    if (_text.empty() || r.size.x <= 0 || r.size.y <= 0) return;
    context.layout.Run(_text, style, r.size, context.pixelsPerUnit, context.glyphs);
    const auto& glyphs = context.layout.glyphs();
    const glm::vec2 d = effectDistance;
    if (effect == TextEffect::Outline) {
        // Each glyph's stroked picture under the text: two quads a glyph in all.
        const int outline = OutlinePixels(d, context.pixelsPerUnit);
        const int pixelSize = context.layout.pixelSize();
        const float inv = 1.0f / context.pixelsPerUnit;
        for (const PlacedGlyph& g : glyphs) {
            const Glyph* stroked = context.glyphs.Get(g.codepoint, pixelSize, outline);
            if (!stroked || stroked->region.size.x <= 0) continue;
            // Both offsets are pixels from the same pen position, so their difference moves the
            // stroked picture into line with the glyph.
            const glm::vec2 min = g.min + (stroked->offset - g.offset) * inv;
            PaintLocalRect(context, {r.min + min, glm::vec2(stroked->region.size) * inv}, stroked->region.uv,
                           glm::vec4(glm::vec3(effectColor), effectColor.a * g.color.a));
        }
    } else if (effect == TextEffect::Shadow) {
        // Canvas y points up, so d.y is negated to drop the shadow.
        for (const PlacedGlyph& g : glyphs)
            PaintLocalRect(context, {r.min + g.min + glm::vec2(d.x, -d.y), g.size}, g.uv,
                           glm::vec4(glm::vec3(effectColor), effectColor.a * g.color.a));
    }
    for (const PlacedGlyph& g : glyphs) PaintLocalRect(context, {r.min + g.min, g.size}, g.uv, g.color);
}

}  // namespace Engine::UI
