/*
 * Maps a screen pointer to a direction by carrying it through canvas units and world space into
 * the zone's local space, then scaling by the zone's size. The steering function wraps this for
 * providers whose rectangles may be missing.
 */
#include "input/absolute_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/const.h"

namespace InputWrapper {

std::optional<glm::vec2> AbsoluteZoneDirection(glm::vec2 pointerPixels, const Engine::UI::UIRectangle& canvas,
                                               const Engine::UI::UIRectangle& zone) {
    const glm::vec2 zoneSize = zone.rect.size;
    // Must come before the division by zoneSize below.
    if (zoneSize.x <= Brimlark::Const::Tiny || zoneSize.y <= Brimlark::Const::Tiny) return std::nullopt;
    const Engine::Transform& canvasTransform = canvas.transform();
    const glm::vec3 scale = canvasTransform.localScale();
    // Pointer relative to the canvas centre, in canvas units.
    glm::vec2 p = pointerPixels / glm::vec2(scale.x, scale.y);
    // With a canvas 540 units wide at scale 2, pixel 1080 gives 540, then 270 from the centre: the
    // right edge.
    p -= 0.5f * canvas.rect.size;
    const glm::vec3 world = canvasTransform.TransformPoint(glm::vec3(p, 0));
    const glm::vec3 q = zone.transform().InverseTransformPoint(world);
    // With rect.min.x = -50 and a width of 100, a local x of 25 gives -1 + 2 * 75 / 100 = 0.5.
    return glm::vec2(-1) + 2.0f * (glm::vec2(q) - zone.rect.min) / zoneSize;
}

void SteerInAbsoluteZone(InputProviderUI& provider, glm::vec2 pointerPixels, const Engine::UI::UIRectangle* canvas,
                         const Engine::UI::UIRectangle* zone, bool& warned, const char* typeName) {
    const std::optional<glm::vec2> d =
        canvas && zone ? AbsoluteZoneDirection(pointerPixels, *canvas, *zone) : std::nullopt;
    if (d) {
        provider.direction = *d;
        return;
    }
    // The flag belongs to the caller and is not reset here, even after a later success.
    if (warned) return;
    warned = true;
    const char* what = !canvas ? "has no canvas" : !zone ? "has no directionChangeZone" : "has a zone of no area";
    Engine::Log::Warning(
        Engine::Str(typeName, " on '", provider.gameObject().name(), "' ", what, "; pointers are ignored."));
}

}  // namespace InputWrapper
