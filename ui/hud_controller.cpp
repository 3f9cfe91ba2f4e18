/*
 * Subscribes to one match's events and answers them by opening screens. Each connection is held in
 * a member, so assigning a new one ends the subscription made for the previous match. The start
 * handler records the user's progress before it opens the match screen.
 */
#include "ui/hud_controller.h"

#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "ui/finish_screen.h"
#include "ui/game_consent_dialog.h"
#include "ui/gameplay_screen.h"
#include "ui/kill_popup.h"
#include "ui/local_user.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"

namespace UI {

void HUDController::Init(::Gameplay::GameplayController& gameplay) {
    _initialized = gameplay.OnInitialized.AddListener([](::Gameplay::GameplayController*) {
        ScreenController::Show<Screens::MainMenuScreen>();
        // A consent question asked at the start waits for the interface; it comes over the first menu.
        GameConsentDialog::ShowWaiting();
    });
    // Cleared so that the previous match's snapshot does not linger if this match starts without a
    // local user.
    progressAtStart.reset();
    _started = gameplay.OnStarted.AddListener([this] {
        if (localUser) progressAtStart = MatchProgress::Of(*localUser);
        ScreenController::Show<Screens::GameplayScreen>();
    });
    _finished = gameplay.OnFinished.AddListener([] { ScreenController::Show<Screens::FinishScreen>(); });
    localUser = LocalUser();
    // Emptied separately, because without a local user the assignment below is skipped and the
    // earlier listener would stay connected.
    _statistics = {};
    if (localUser)
        _statistics = localUser->Statistics().OnChanged.AddListener(
            [this](Data::Statistics::UserStat type, int value, Engine::Object* info) {
                OnStatisticChange(type, value, info);
            });
}

void HUDController::OnStatisticChange(Data::Statistics::UserStat type, int /*value*/, Engine::Object* info) {
    if (type != Data::Statistics::UserStat::Kill) return;
    // The cast gives null both for a missing detail and for an object that is not a unit.
    const auto* unit = dynamic_cast<const ::Gameplay::Units::Unit*>(info);
    if (!unit) return;
    const ::Gameplay::PlayersController::Player* player = unit->Player();
    if (!player) return;
    ScreenController::Show<Screens::KillPopup>({player});
}

}  // namespace UI
