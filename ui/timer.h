#pragma once
// Timer: the match's remaining time as text ("58", "1:30"), a gauge of the elapsed share and a colour that changes
// with it; it raises the half-time flag once, when 45 seconds are left, for the HUD's alarm.
//
// Elements (under the widget's element): "Counter" (text), "Fill" (image with a fill), and every graphic whose name
// starts with "Tint" takes the colour.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/game_state.h"
#include "ui/color_gradient.h"

namespace Engine::UI {
class Element;
class Image;
class Text;
}  // namespace Engine::UI

namespace Gameplay {
class GameModeController;
}

namespace UI::Gameplay {

/// Whether half time has come and the HUD has not answered it yet: a slot of the run's game state.
struct HalfTimeFlag {
    bool raised = false;
    bool operator==(const HalfTimeFlag&) const = default;
};

class Timer : public Engine::Component {
public:
    /// Seconds left at which the half-time flag is raised.
    static constexpr int kHalfTimeSeconds = 45;
    /// The half-time flag, raised once per timer when 45 s are left; read and cleared by the HUD's marks. Every
    /// timer clears it when it starts. It lives in the run's game state (HalfTimeFlag).
    static bool IsHalfTime() { return Brimlark::GameSlot<HalfTimeFlag>().raised; }
    static void SetHalfTime(bool raised) { Brimlark::GameSlot<HalfTimeFlag>().raised = raised; }

    /// The remaining time; optional.
    Engine::UI::Text* counter = nullptr;
    /// The elapsed share of the match (fill 0 at the start, 1 at the end); optional.
    Engine::UI::Image* fillCounter = nullptr;
    /// The colour by elapsed share.
    ColorGradient colors;
    /// Take the gradient's colour every frame.
    std::vector<Engine::UI::Element*> colorizedGraphics;

    /// Keeps the controller whose TimeLeft and modeTimerDuration are shown.
    void Init(::Gameplay::GameModeController& gameModeController);
    /// Finds the elements named above under `view`.
    void BindElements(Engine::UI::Element& view);

    /// The seconds shown for a time left: rounded to the nearest whole second, a half to the even neighbour.
    static int RoundedSeconds(float timeLeft);
    /// The text for a time left: two digits up to 59 s ("07"), else minutes and seconds ("1:30").
    static std::string FormatTimeLeft(float timeLeft);

    /// Whether the half-time flag may still be raised by this timer.
    bool Once() const { return once; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<::Gameplay::GameModeController> gameModeController;
    bool once = true;
};

}  // namespace UI::Gameplay
