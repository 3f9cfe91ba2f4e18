#pragma once
// BonusAbilityRecharge: the pick-up that fills the ability charge of the crowd whose unit touches it. Any unit of a
// crowd picks it up, not only the leader; the bonus stays where it is and recharges the next crowd that is not full.
#include <string>

#include "match/bonuses_controller.h"

namespace Gameplay::Bonuses {

class BonusAbilityRecharge : public BonusesController::BonusBehaviour {
public:
    /// Resource path of the recharge template (RegisterBonusTemplates registers it).
    static constexpr const char* kTemplatePath = "Gameplay/Bonuses/BonusAbilityRecharge";

    /// How near a crowd's unit must come, centre to centre, to pick it up: world units.
    static constexpr float kReach = 1.9f;
    /// Radius of the template's trigger disc, world units: the bonus is touched by a unit's solid disc (0.5), so the
    /// disc is the reach less that.
    static constexpr float kTriggerRadius = kReach - 0.5f;
    /// Radius of the translucent disc drawn on the street under the battery, world units.
    static constexpr float kLookRadius = 1.2f;

    /// Fills the charge of the unit's crowd: the reserve while its ability runs, else the charge itself. A neutral
    /// unit, or a crowd whose charge and reserve already make a full charge, gets nothing (false). For the local
    /// player the pick-up counts one EnergyGain on its user's statistics and plays the pick-up beep.
    bool Interact(Units::Unit* unit) override;
};

/// Registers the bonus templates under their resource paths: the recharge, a static trigger disc with its look. Call
/// once at start-up (and after Templates::Clear in tests).
void RegisterBonusTemplates();

}  // namespace Gameplay::Bonuses
