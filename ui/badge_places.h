#pragma once
// BadgePlaces: keeps the leaders' badges from covering one another and the parts of the screen the player needs: the
// HUD's controls and texts (the scores bar, the timer, the kills counter, the ability button with its label), the
// advert banner's band along the bottom edge and, for badges on the border, the steering zone above its middle.
// Every frame the badges claim their places one after the other:
// - a badge on the border that would overlap one placed before it, or a kept-free area, slides along its edge (up or
//   down a side edge, across the top or bottom edge) to the nearest free place, so badges off the same edge stack in
//   a column with a small gap between them; one that finds no free place anywhere on its edge keeps its wanted place;
// - a badge over a leader on screen moves up or down, whichever is the smaller move, to the nearest free place, so
//   the badges of crowds standing close stack in a column over them (each keeps a stem down to its leader); one that
//   finds no free place in its column moves sideways, and one that finds none there either keeps its wanted place.
//
// Rectangles are in the marks area's space: canvas units from its lower-left corner.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace UI::Gameplay {

class BadgePlaces {
public:
    /// Which way a badge on the border slides to find a free place: along a side edge, or along the top or bottom.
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
    /// units above the bottom edge, nor into a rectangle of `hud`; no badge on the border into the steering zone.
    void Begin(glm::vec2 areaSize, float bottomBand, std::vector<Engine::UI::UiRect> hud);
    /// Places a badge on the border that wants the rectangle `wanted` and slides `slide`-wise: the wanted rectangle
    /// moved inside the area above the band and then along the slide's axis to the nearest place that overlaps no
    /// badge placed before it in this frame and no kept-free area. Before the first Begin (an area never laid out),
    /// `wanted` itself.
    Engine::UI::UiRect Claim(const Engine::UI::UiRect& wanted, Slide slide);
    /// Places a badge over a leader on screen that wants the rectangle `wanted`: moved up or down (or, when its
    /// column has no room, sideways) by the smallest move that clears every badge placed before it in this frame,
    /// the HUD and the band. Before the first Begin, `wanted` itself.
    Engine::UI::UiRect ClaimOnScreen(const Engine::UI::UiRect& wanted);

    /// The badges placed in this frame, in the order they claimed their places.
    const std::vector<Engine::UI::UiRect>& Placed() const { return _placed; }

private:
    /// `rect` moved along `axis` (0: x, 1: y) to the nearest place whose centre lies in [low, high] and that overlaps
    /// none of `obstacles`; nullopt when there is none.
    static std::optional<Engine::UI::UiRect> NearestFreeAlong(const Engine::UI::UiRect& rect, int axis, float low,
                                                              float high,
                                                              const std::vector<Engine::UI::UiRect>& obstacles);

    glm::vec2 _areaSize{0};
    float _bottomBand = 0;
    std::vector<Engine::UI::UiRect> _hud;
    Engine::UI::UiRect _steeringZone;
    std::vector<Engine::UI::UiRect> _placed;
};

}  // namespace UI::Gameplay
