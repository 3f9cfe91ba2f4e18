#pragma once
// ImposterScreen: the half-time panel's alarm light. ChangeAnim() sets its "Blinking" flag (the panel's one
// animation); while the flag is set the alarm's picture pulses on real time, since the match itself runs at a
// twentieth of its speed then. The half-time alarm calls it as the match slows down.
//
// Elements: "Alarm" (an image) in the panel's element.
#include "engine/core/component.h"

namespace Engine::UI {
class Element;
class Image;
}  // namespace Engine::UI

namespace UI::Gameplay {

class ImposterScreen : public Engine::Component {
public:
    /// Pulses per second of real time while blinking.
    static constexpr float kBlinksPerSecond = 1.5f;

    /// The flag "Blinking" of the panel's animation.
    bool Blinking = false;
    /// The alarm's picture; optional.
    Engine::UI::Image* alarm = nullptr;

    void BindElements(Engine::UI::Element& panel);
    /// Starts the blinking.
    void ChangeAnim() { Blinking = true; }
    /// The alarm's opacity at `realSeconds` while blinking: 1 at each pulse's start, down to 0.35 half-way.
    static float BlinkAlpha(double realSeconds);

    void Update() override;
    void OnDisable() override;
};

}  // namespace UI::Gameplay
