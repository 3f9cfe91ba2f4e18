#include "engine/ui/text.h"

#include <array>

#include "engine/ui/quad_batch.h"
#include "engine/ui/ui_atlas.h"

namespace Engine::UI {

Text::Text(std::string elementName, std::string_view value) : Element(std::move(elementName)), _text(value) {}

void Text::Paint(PaintContext& context) const {
    const UiRect& r = localRect();
    if (_text.empty() || r.size.x <= 0 || r.size.y <= 0) return;
    context.layout.Run(_text, style, r.size, context.pixelsPerUnit, context.glyphs);
    const auto& glyphs = context.layout.glyphs();
    auto paintAll = [&](const glm::vec2& shift, const glm::vec4* color) {
        for (const PlacedGlyph& g : glyphs) {
            const glm::vec4 tint = color ? glm::vec4(glm::vec3(*color), color->a * g.color.a) : g.color;
            PaintLocalRect(context, {r.min + g.min + shift, g.size}, g.uv, tint);
        }
    };
    const glm::vec2 d = effectDistance;
    if (effect == TextEffect::Outline) {
        const std::array<glm::vec2, 8> ways = {glm::vec2(-d.x, -d.y), {0, -d.y}, {d.x, -d.y}, {-d.x, 0}, {d.x, 0},
                                               {-d.x, d.y},           {0, d.y},  {d.x, d.y}};
        for (const glm::vec2& way : ways) paintAll(way, &effectColor);
    } else if (effect == TextEffect::Shadow) {
        paintAll({d.x, -d.y}, &effectColor);
    }
    paintAll({0, 0}, nullptr);
}

}  // namespace Engine::UI
