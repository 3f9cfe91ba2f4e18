#pragma once
// SwipeArea: tells a sideways swipe over its element. While a pointer that went down on the element is dragged, the
// indicator on the side it moves toward grows (and the other shrinks) with the logarithm of the distance; lifting it
// past the threshold fires OnSwipeLeft or OnSwipeRight. Distances are in units of the shorter screen side, so a swipe
// means the same on every screen.
//
// Elements: the area itself, "LeftSwipeIndicator", "RightSwipeIndicator" (optional).
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "foundation/event.h"

namespace Engine::UI {
class Element;
}

namespace UI {

class SwipeArea : public Engine::Component {
public:
    Brimlark::Event<> OnSwipeLeft;
    Brimlark::Event<> OnSwipeRight;
    Engine::UI::Element* area = nullptr;
    Engine::UI::Element* leftSwipeIndicator = nullptr;
    Engine::UI::Element* rightSwipeIndicator = nullptr;
    /// The distance a swipe must exceed, in units of the shorter screen side.
    float swipeThreshold = 0.015f;
    /// Where the pointer went down, in units of the shorter screen side.
    glm::vec2 startPosition{0};

    void BindElements(Engine::UI::Element& view);

    /// The pointer events, in screen pixels, with the screen's size in pixels.
    void OnPointerDown(glm::vec2 pixels, glm::vec2 screen);
    void OnDrag(glm::vec2 pixels, glm::vec2 screen);
    void OnPointerUp(glm::vec2 pixels, glm::vec2 screen);
    /// The indicators' uniform scales.
    float LeftScale() const;
    float RightScale() const;

    /// Feeds the frame's pointer events of a pointer that went down on the area.
    void Update() override;

private:
    float DeltaX(glm::vec2 pixels, glm::vec2 screen) const;
    void ScaleIndicators(float left, float right);

    int _pointerId = -1;
};

}  // namespace UI
