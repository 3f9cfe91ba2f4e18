/*
 * Works out where an element lies in its parent and maps points between the two spaces.
 * PivotInParent finds where the pivot lands, LocalRect gives the rectangle around that pivot, and
 * LocalToParent joins position, rotation and scale in one matrix. TransformedCorners then carries
 * the local rectangle through such a matrix.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace Engine::UI {

bool UiRect::Contains(const glm::vec2& point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
}

void RectTransform::StretchToParent() {
    // Pivot, rotation and scale keep their values.
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    anchoredPosition = glm::vec2(0);
}

void RectTransform::PinTo(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size) {
    // The offset is in y-up units, so an inset from the top right is negative: anchor (1, 1),
    // offset (-10, -10) and size (100, 50) in a 1000 by 500 parent span x 890 to 990, y 440 to
    // 490.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = offset;
    sizeDelta = size;
}

namespace {
glm::vec2 ElementSize(const RectTransform& t, const UiRect& parent) {
    // Anchors 0 and 1 in a parent 1000 wide with a sizeDelta of -40 give 960.
    return (t.anchorMax - t.anchorMin) * parent.size + t.sizeDelta;
}
}  // namespace

glm::vec2 PivotInParent(const RectTransform& t, const UiRect& parent) {
    const glm::vec2 lo = parent.min + t.anchorMin * parent.size;
    const glm::vec2 hi = parent.min + t.anchorMax * parent.size;
    // The reference point is the anchors' region at the pivot's fraction, so a stretched element's sizeDelta grows
    // it about its pivot.
    return lo + (hi - lo) * t.pivot + t.anchoredPosition;
}

UiRect LocalRect(const RectTransform& t, const UiRect& parent) {
    const glm::vec2 size = ElementSize(t, parent);
    return {-t.pivot * size, size};
}

glm::mat3 LocalToParent(const RectTransform& t, const UiRect& parent) {
    const glm::vec2 at = PivotInParent(t, parent);
    const float r = glm::radians(t.rotation);
    const float c = std::cos(r), s = std::sin(r);
    // Columns: x axis, y axis, translation (column-major, as GLM stores it).
    return glm::mat3(glm::vec3(c * t.scale.x, s * t.scale.x, 0), glm::vec3(-s * t.scale.y, c * t.scale.y, 0),
                     glm::vec3(at, 1));
}

glm::vec2 TransformPoint(const glm::mat3& m, const glm::vec2& p) {
    const glm::vec3 q = m * glm::vec3(p, 1);
    return {q.x, q.y};
}

std::array<glm::vec2, 4> TransformedCorners(const glm::mat3& m, const UiRect& r) {
    const glm::vec2 lo = r.min, hi = r.max();
    return {TransformPoint(m, lo), TransformPoint(m, {hi.x, lo.y}), TransformPoint(m, hi),
            TransformPoint(m, {lo.x, hi.y})};
}

}  // namespace Engine::UI
