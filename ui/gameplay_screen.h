#pragma once
// GameplayScreen: the screen of a running match. Its layout holds the scores bar, the timer, the kills counter, the
// ability button with its hint, the marks over the city and the half-time panel; the screen puts a widget on each
// one it finds and wires the widgets to the match. The back key does nothing during a match.
//
// Elements (by name, each optional): "ScoresBar", "Marks", "Timer", "KillsCount", "AbilityButton", "AbilityHint",
// "ImposterPanel" (with "ContinueButton"), "RestartButton".
#include "engine/core/object.h"
#include "ui/abstract_screen.h"

namespace UI::Gameplay {
class AbilityButton;
class AbilityHint;
class HUDMarks;
class KillsCount;
class ScoresBar;
class Timer;
}  // namespace UI::Gameplay

namespace UI::Screens {

class GameplayScreen : public AbstractScreen {
public:
    /// The widgets found in the layout; null when the layout has no such element.
    Gameplay::ScoresBar* scoresBar = nullptr;
    Gameplay::HUDMarks* marks = nullptr;
    Gameplay::Timer* timer = nullptr;
    Gameplay::KillsCount* killsCount = nullptr;
    Gameplay::AbilityButton* abilityButton = nullptr;
    Gameplay::AbilityHint* abilityHint = nullptr;

    /// The base Init, then every widget found is wired to the match: the scores bar to the crowds, the marks to the
    /// units and bonuses, the timer to the game mode, the kills counter to the local statistics. Before the match has
    /// started (no crowds or leaders yet) the wiring waits for the first show.
    void Init() override;
    void Show(const ScreenArgs& args) override;
    /// Restarts the current scene (a new match).
    void RestartLevel();
    /// The device back key is ignored during a match.
    void OnBackPressed() override {}

    /// Whether the widgets have been wired to this match.
    bool IsWired() const { return _wired; }

private:
    void BuildWidgets();
    void Wire();

    bool _built = false;
    bool _wired = false;
};

}  // namespace UI::Screens
