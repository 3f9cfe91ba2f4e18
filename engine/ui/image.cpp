#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/ui/quad_batch.h"

namespace Engine::UI {

namespace {
/// The atlas coordinates of a point of the rectangle.
glm::vec2 UvAt(const UiRect& rect, const glm::vec4& uv, const glm::vec2& p) {
    const glm::vec2 t = (p - rect.min) / rect.size;
    return glm::vec2(uv.x, uv.y) + t * glm::vec2(uv.z - uv.x, uv.w - uv.y);
}

/// Where the ray from the centre at `angle` (radians clockwise from straight up) leaves the rectangle.
glm::vec2 BorderPoint(const UiRect& rect, float angle) {
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 d{std::sin(angle), std::cos(angle)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return rect.center() + d * std::min(tx, ty);
}

void PaintRadial(PaintContext& context, const UiRect& rect, const glm::vec4& uv, const glm::vec4& color, float amount,
                 bool counterClockwise) {
    // The border is straight between its corners and the middles of its sides, so a triangle from the centre to two
    // border points inside one of those eight stretches covers the swept area exactly.
    const glm::vec2 h = rect.size * 0.5f;
    const float corner = std::atan2(h.x, h.y);
    const float twoPi = glm::two_pi<float>();
    const float stops[9] = {0,
                            corner,
                            glm::half_pi<float>(),
                            glm::pi<float>() - corner,
                            glm::pi<float>(),
                            glm::pi<float>() + corner,
                            1.5f * glm::pi<float>(),
                            twoPi - corner,
                            twoPi};
    const float sweep = amount * twoPi;
    const glm::vec2 c = rect.center();
    const glm::vec4 tinted = color * glm::vec4(1, 1, 1, context.alpha);
    auto mirror = [&](glm::vec2 p) { return counterClockwise ? glm::vec2(2 * c.x - p.x, p.y) : p; };
    for (int k = 0; k < 8 && stops[k] < sweep; ++k) {
        const glm::vec2 a = mirror(BorderPoint(rect, stops[k]));
        const glm::vec2 b = mirror(BorderPoint(rect, std::min(stops[k + 1], sweep)));
        context.batch.AddTriangle({TransformPoint(context.toScreen, c), TransformPoint(context.toScreen, a),
                                   TransformPoint(context.toScreen, b)},
                                  {UvAt(rect, uv, c), UvAt(rect, uv, a), UvAt(rect, uv, b)}, tinted);
    }
}
}  // namespace

Image::Image(std::string elementName) : Element(std::move(elementName)) { raycastTarget = true; }

void Image::Paint(PaintContext& context) const { PaintAs(context, color, sprite); }

void Image::PaintAs(PaintContext& context, const glm::vec4& tint, SpriteId shown) const {
    const UiRect& r = localRect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const AtlasRegion* region = shown == kNoSprite ? &context.atlas.white() : context.sprites.Region(shown);
    if (!region) return;  // a sprite that could not be drawn or placed (logged when that happened)
    const glm::vec4 uv = region->uv;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::None || amount >= 1) {
        PaintLocalRect(context, r, uv, tint);
        return;
    }
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial) {
        PaintRadial(context, r, uv, tint, amount, fillFromEnd);
        return;
    }
    // A bar: the part of the rectangle from one side, showing the same part of the sprite.
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    UiRect part = r;
    part.size[axis] = r.size[axis] * amount;
    if (fillFromEnd) part.min[axis] = r.max()[axis] - part.size[axis];
    const glm::vec2 lo = UvAt(r, uv, part.min), hi = UvAt(r, uv, part.max());
    PaintLocalRect(context, part, {lo.x, lo.y, hi.x, hi.y}, tint);
}

}  // namespace Engine::UI
