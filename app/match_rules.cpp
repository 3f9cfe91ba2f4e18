/*
 * Turns each positive option into a listener on a controller's instance-changed event, so the
 * value is written to each controller announced while the connection is held.
 */
#include "app/match_rules.h"

#include "match/game_mode_controller.h"
#include "match/units_controller.h"

namespace App {

MatchRules::MatchRules(const MatchRulesOptions& options) {
    // The limit is captured by copy, as the listener outlives `options`.
    if (options.unitsLimit > 0)
        _unitsLimit = Gameplay::Units::UnitsController::OnInstanceChanged().AddListener(
            [limit = options.unitsLimit](Gameplay::Units::UnitsController* units) {
                if (units) units->SetUnitsCountLimit(limit);
            });
    if (options.matchSeconds > 0)
        _matchLength = Gameplay::GameModeController::OnInstanceChanged().AddListener(
            [seconds = options.matchSeconds](Gameplay::GameModeController* mode) {
                if (mode) mode->modeTimerDuration = seconds;
            });
}

}  // namespace App
