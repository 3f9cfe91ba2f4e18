/*
 * Turns the controller's remaining time into the counter text, the fill and the tint on each
 * update, and raises the half-time flag once per start. BindElements supplies the widgets and Init
 * the controller, without which Update changes nothing. The flag lives in the run's game state, so
 * it outlasts the timer that raised it.
 */
#include "ui/timer.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_mode_controller.h"
#include "ui/graphic.h"

namespace UI::Gameplay {
namespace {

/// Writes the text of a whole number of seconds into `out` (at least 8 characters); returns its length.
int FormatSeconds(int seconds, char* out, size_t size) {
    if (seconds <= 59) return std::snprintf(out, size, "%02d", seconds);
    return std::snprintf(out, size, "%d:%02d", seconds / 60, seconds % 60);
}

}  // namespace

void Timer::Init(::Gameplay::GameModeController& controller) {
    gameModeController = Engine::Ref<::Gameplay::GameModeController>(&controller);
}

void Timer::BindElements(Engine::UI::Element& view) {
    counter = FindElement<Engine::UI::Text>(view, "Counter");
    fillCounter = FindElement<Engine::UI::Image>(view, "Fill");
    std::vector<Engine::UI::Element*> graphics;
    CollectGraphics(view, graphics);
    // Binding again replaces the list, so elements of an earlier view are not tinted.
    colorizedGraphics.clear();
    for (Engine::UI::Element* graphic : graphics)
        if (graphic->name.starts_with("Tint")) colorizedGraphics.push_back(graphic);
}

int Timer::RoundedSeconds(float timeLeft) {
    // The default rounding mode sends a half to the even neighbour (59.5 -> 60, 58.5 -> 58).
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(timeLeft);
    // The rounding mode belongs to the whole thread, so the caller's mode is put back.
    std::fesetround(mode);
    return static_cast<int>(rounded);
}

std::string Timer::FormatTimeLeft(float timeLeft) {
    char text[16];
    const int length = FormatSeconds(RoundedSeconds(timeLeft), text, sizeof text);
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

void Timer::Start() {
    once = true;
    SetHalfTime(false);
}

void Timer::Update() {
    const ::Gameplay::GameModeController* mode = gameModeController.Get();
    if (!mode) return;
    const float left = mode->TimeLeft;
    const float total = mode->modeTimerDuration;
    if (counter) {
        char text[16];
        const int length = FormatSeconds(RoundedSeconds(left), text, sizeof text);
        counter->SetText(std::string_view(text, length > 0 ? static_cast<size_t>(length) : 0));
    }
    // A zero duration counts as fully elapsed, which avoids dividing by zero; 30 s left of 120
    // gives 0.75.
    const float elapsed = total > 0 ? 1 - left / total : 1;
    if (fillCounter) fillCounter->fillAmount = elapsed;
    const glm::vec4 color = colors.Evaluate(elapsed);
    for (Engine::UI::Element* graphic : colorizedGraphics) SetGraphicColor(*graphic, color);
    // Times strictly between 44.5 and 45.5 round to 45, which spans many frames; `once` keeps the
    // later ones from raising the flag again after it has been cleared.
    if (RoundedSeconds(mode->TimeLeft) == kHalfTimeSeconds && once) {
        once = false;
        SetHalfTime(true);
    }
}

}  // namespace UI::Gameplay
