#pragma once
// The placement of a UI element inside its parent's rectangle, in canvas units with y up (origin at the bottom left):
// anchors pick a region of the parent as fractions of its size, the pivot is the point of the element that the
// anchored position places, and rotation and scale turn and grow the element about its pivot.
//
// With anchors equal (a point), the element keeps its size and sits at `anchoredPosition` from that point of the
// parent; with anchors apart along an axis, it stretches with the parent and `sizeDelta` is what it adds to the
// anchored region (negative: an inset).
#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace Engine::UI {

/// An axis-aligned rectangle by its lower-left corner and its size.
struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    /// True when `point` is inside or on the border.
    bool Contains(const glm::vec2& point) const;
};

struct RectTransform {
    /// The parent's region the element is anchored to, as fractions of the parent's size (0..1 each, min <= max).
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    /// The element's own fixed point as a fraction of its size ((0.5, 0.5) the centre).
    glm::vec2 pivot{0.5f};
    /// The pivot's offset from the anchors' reference point, canvas units.
    glm::vec2 anchoredPosition{0};
    /// The size with point anchors; what the size exceeds the anchored region by otherwise (canvas units).
    glm::vec2 sizeDelta{100};
    /// Counter-clockwise turn about the pivot, degrees.
    float rotation = 0;
    /// Scale about the pivot (1 unchanged).
    glm::vec2 scale{1};

    /// Stretches the element over the whole parent (anchors 0 and 1, no inset).
    void StretchToParent();
    /// Point anchors at `anchor` of the parent, pivot at the same fraction of the element: it sits against that edge
    /// or corner, `offset` in from it, `size` big.
    void PinTo(const glm::vec2& anchor, const glm::vec2& offset, const glm::vec2& size);
};

/// The element's rectangle in its own space, whose origin is its pivot, given its parent's rectangle in the parent's
/// own space.
UiRect LocalRect(const RectTransform& transform, const UiRect& parentRect);
/// Where the pivot lands in the parent's space.
glm::vec2 PivotInParent(const RectTransform& transform, const UiRect& parentRect);
/// The affine map from the element's space to its parent's: translate to the pivot, rotate, scale.
glm::mat3 LocalToParent(const RectTransform& transform, const UiRect& parentRect);
/// Applies an affine map to a point.
glm::vec2 TransformPoint(const glm::mat3& matrix, const glm::vec2& point);
/// A rectangle's corners through `matrix`: bottom-left, bottom-right, top-right, top-left.
std::array<glm::vec2, 4> TransformedCorners(const glm::mat3& matrix, const UiRect& rect);

}  // namespace Engine::UI
