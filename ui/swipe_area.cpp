/*
 * Turns one pointer's press, drag and release into indicator scales and a left or right swipe
 * event. Update picks the pointer and passes its events on; OnPointerDown stores the start that
 * DeltaX later measures from, so it has to run before OnDrag and OnPointerUp.
 */
#include "ui/swipe_area.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"

namespace UI {

void SwipeArea::BindElements(Engine::UI::Element& view) {
    area = &view;
    leftSwipeIndicator = view.Find("LeftSwipeIndicator");
    rightSwipeIndicator = view.Find("RightSwipeIndicator");
}

float SwipeArea::DeltaX(glm::vec2 pixels, glm::vec2 screen) const {
    // The floor of 1 avoids a division by zero on a screen without size. OnPointerDown divides by
    // the same side, so the two positions can be subtracted.
    const float side = std::max(std::min(screen.x, screen.y), 1.0f);
    return (pixels / side - startPosition).x;
}

void SwipeArea::ScaleIndicators(float left, float right) {
    if (leftSwipeIndicator) leftSwipeIndicator->rect.scale = glm::vec2(left);
    if (rightSwipeIndicator) rightSwipeIndicator->rect.scale = glm::vec2(right);
}

float SwipeArea::LeftScale() const { return leftSwipeIndicator ? leftSwipeIndicator->rect.scale.x : 1; }
float SwipeArea::RightScale() const { return rightSwipeIndicator ? rightSwipeIndicator->rect.scale.x : 1; }

void SwipeArea::OnPointerDown(glm::vec2 pixels, glm::vec2 screen) {
    startPosition = pixels / std::max(std::min(screen.x, screen.y), 1.0f);
}

void SwipeArea::OnDrag(glm::vec2 pixels, glm::vec2 screen) {
    const float dx = DeltaX(pixels, screen);
    // The logarithm's argument is at least 1, so a is at least 1 and 1 / a never exceeds 1. With a
    // shorter side of 1080, a drag of 54 pixels gives dx 0.05, a about 1.049 and 1 / a about
    // 0.953.
    const float a = std::log(std::abs(dx) + 1) + 1;
    if (dx < -swipeThreshold)
        ScaleIndicators(a, 1 / a);
    else if (dx > swipeThreshold)
        ScaleIndicators(1 / a, a);
    else
        ScaleIndicators(1, 1);
}

void SwipeArea::OnPointerUp(glm::vec2 pixels, glm::vec2 screen) {
    // The release position decides, not the furthest point of the drag: coming back within the
    // threshold cancels the swipe.
    const float dx = DeltaX(pixels, screen);
    ScaleIndicators(1, 1);
    if (dx < -swipeThreshold)
        OnSwipeLeft.Invoke();
    else if (dx > swipeThreshold)
        OnSwipeRight.Invoke();
}

void SwipeArea::Update() {
    if (!area || !area->activeInHierarchy()) return;
    const glm::vec2 screen(Engine::Screen::width(), Engine::Screen::height());
    Engine::UI::Canvas* canvas = area->canvas();
    for (const Engine::PointerEvent& event : Engine::Input::pointerEvents()) {
        switch (event.phase) {
            case Engine::PointerPhase::Down:
                // One pointer is followed at a time; -1 means none, and further presses are
                // ignored until it lifts.
                if (_pointerId >= 0 || !canvas) break;
                if (!area->ContainsCanvasPoint(canvas->ScreenToCanvas(event.position))) break;
                _pointerId = event.pointerId;
                OnPointerDown(event.position, screen);
                break;
            // The area is tested at the press alone, so a drag may leave it and still count.
            case Engine::PointerPhase::Drag:
                if (event.pointerId == _pointerId) OnDrag(event.position, screen);
                break;
            case Engine::PointerPhase::Up:
                if (event.pointerId != _pointerId) break;
                // Cleared before the swipe events fire, so their listeners run with no pointer
                // held.
                _pointerId = -1;
                OnPointerUp(event.position, screen);
                break;
            default: break;
        }
    }
}

}  // namespace UI
