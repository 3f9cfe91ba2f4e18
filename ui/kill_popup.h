#pragma once
// KillPopup: a short popup naming, in their skin colour, the player whose leader the local crowd has just taken. It
// closes itself after showDuration seconds of scaled time (so it stays longer while the match runs slowed), when it is
// still the current screen then; the finish screen closes one the match's last seconds left open.
//
// Elements: "Message" (text).
#include <string>

#include "engine/core/routine.h"
#include "match/players_controller.h"
#include "ui/abstract_screen.h"

namespace Engine::UI {
class Text;
}

namespace UI::Screens {

class KillPopup : public AbstractPopup {
public:
    /// Seconds of scaled time the popup stays (default 2).
    float showDuration = 2;
    /// The message; optional.
    Engine::UI::Text* message = nullptr;

    /// The text for a player: "message_kill" in the current language, then the player's name in their skin colour,
    /// first letter upper case.
    static std::string MessageFor(const ::Gameplay::PlayersController::Player& player);

    void Init() override;
    /// The base show; one player argument fills the message; in every case the popup goes back after showDuration.
    void Show(const ScreenArgs& args) override;
    void Show(const ::Gameplay::PlayersController::Player& player);

private:
    Engine::Routine CloseAfter(float seconds);

    Engine::RoutineHandle _close;
};

}  // namespace UI::Screens
