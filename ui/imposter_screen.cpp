#include "ui/imposter_screen.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace UI::Gameplay {

void ImposterScreen::BindElements(Engine::UI::Element& panel) {
    alarm = dynamic_cast<Engine::UI::Image*>(panel.Find("Alarm"));
}

float ImposterScreen::BlinkAlpha(double realSeconds) {
    const double phase = realSeconds * kBlinksPerSecond;
    const double wave = 0.5 + 0.5 * std::cos(2 * 3.14159265358979 * (phase - std::floor(phase)));
    return static_cast<float>(0.35 + 0.65 * wave);
}

void ImposterScreen::Update() {
    if (alarm) alarm->color.a = Blinking ? BlinkAlpha(Engine::Time::unscaledTime()) : 1.0f;
}

// The panel goes with the match going on again: the light stops, and is whole the next time.
void ImposterScreen::OnDisable() {
    Blinking = false;
    if (alarm) alarm->color.a = 1;
}

}  // namespace UI::Gameplay
