#pragma once
// EdgeBadgeStack: keeps the badges on the screen's border from covering one another and from the bottom of the
// screen the player needs: the advert banner's band along the bottom edge and the steering zone above its middle.
// Every frame the badges on the border claim their places one after the other: a badge that would overlap one placed
// before it, or a kept-free area, slides along its edge (up or down a side edge, across the top or bottom edge) to
// the nearest free place, so badges off the same edge stack in a column with a small gap between them. A badge that
// finds no free place anywhere on its edge keeps its wanted place.
//
// Rectangles are in the marks area's space: canvas units from its lower-left corner.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace UI::Gameplay {

class EdgeBadgeStack {
public:
    /// Which way a badge slides to find a free place: along a side edge, or along the top or bottom edge.
    enum class Slide { Vertical, Horizontal };

    /// Between two badges, and between a badge and a kept-free area, canvas units.
    static constexpr float kGap = 6;
    /// The steering zone: a square of this share of the screen's width, centred across the screen at this share of
    /// its height from the bottom (where the absolute steering's zone lies, and where the thumb rests).
    static constexpr float kSteeringZoneWidthShare = 0.4f;
    static constexpr float kSteeringZoneCentreHeightShare = 0.2f;

    /// The steering zone of an area of `areaSize`.
    static Engine::UI::UiRect SteeringZone(glm::vec2 areaSize);

    /// Starts a frame's placing over an area of `areaSize`: no badge placed yet. No badge goes into `bottomBand`
    /// units above the bottom edge, nor into a rectangle of `keptFree`.
    void Begin(glm::vec2 areaSize, float bottomBand, std::vector<Engine::UI::UiRect> keptFree);
    /// Places a badge that wants the rectangle `wanted` and slides `slide`-wise: the wanted rectangle moved inside the
    /// area above the band and then along the slide's axis to the nearest place that overlaps no badge placed before
    /// it in this frame and no kept-free area. Before the first Begin (an area never laid out), `wanted` itself.
    Engine::UI::UiRect Claim(const Engine::UI::UiRect& wanted, Slide slide);

    /// The badges placed in this frame, in the order they claimed their places.
    const std::vector<Engine::UI::UiRect>& Placed() const { return _placed; }

private:
    glm::vec2 _areaSize{0};
    float _bottomBand = 0;
    std::vector<Engine::UI::UiRect> _keptFree;
    std::vector<Engine::UI::UiRect> _placed;
};

}  // namespace UI::Gameplay
