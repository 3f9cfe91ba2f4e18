#pragma once
// AbilityHint: points at the ability button to teach it. It shows the first time the local crowd reaches a size
// (until the player has pressed the button once in their life), and once per match when the ability has not been
// used for a while; each only when the button can be pressed at that moment. Pressing the button hides it.
//
// Elements: "View" (the hint's look; else the widget's element itself). The ability button is handed over by the
// screen.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Engine::UI {
class Button;
class Element;
}  // namespace Engine::UI

namespace UI::Gameplay {

class AbilityHint : public Engine::Component {
public:
    /// Key of IsNoticed in the preferences store (a plain bool).
    static constexpr const char* keyNoticed = "AbilityHint_Noticed";

    /// The button pointed at; its clicks hide the hint.
    Engine::UI::Button* abilityButton = nullptr;
    /// The hint's visible part.
    Engine::UI::Element* view = nullptr;
    /// Crowd size that shows the first-time hint (default 10).
    float showWhenCrowdSize = 10;
    /// Seconds without a press that show the reminder (default 60).
    float showWhenNotUsedDuration = 60;
    /// Scene time of the last press (the creation time until the first).
    float lastUseTime = std::numeric_limits<float>::max();

    void BindElements(Engine::UI::Element& element);

    /// Scene seconds since the last press.
    float NotUseDuration() const;
    /// Whether the player has pressed the ability button in any match (kept in the preferences store).
    static bool IsNoticed();
    static void SetIsNoticed(bool value);
    /// Whether the hint is shown; setting it changes the view only when the value differs.
    bool Show() const;
    void SetShow(bool value);

    void OnAbilityButtonClick();
    /// Mirrors the hint about its vertical axis.
    void FlipX();

    /// Waits (1 s between looks) until the local crowd reaches showWhenCrowdSize, then shows the hint if the button
    /// can be pressed; ends either way.
    Engine::Routine ShowWhenCrowdSizeRoutine();
    /// Waits (1 s between looks) until the ability has not been used for showWhenNotUsedDuration, then shows the hint
    /// if the button can be pressed; ends either way.
    Engine::Routine ShowWhenNotUsed();

    void Awake() override;

private:
    bool ButtonInteractable() const;
};

}  // namespace UI::Gameplay
