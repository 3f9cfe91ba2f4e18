#pragma once
// BonusesController: the pick-ups lying on the map. When the match is set up it makes one live bonus of every bonus
// template (hidden on the Bonus layer); when the match starts it places every bonus on the map's next spawn points;
// it can move a bonus on to the next spawn point. The HUD marks the bonuses that are off screen (Bonuses()).
//
//   auto* bonuses = Gameplay::Bonuses::BonusesController::Instance();
//   bonuses->Init(*gameplay);            // after the units, before the game mode; shows them when the match starts
//   for (auto& bonus : bonuses->Bonuses()) if (bonus && bonus->IsActive()) ...
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Engine {
class Collider2D;
}

namespace Gameplay {
class GameplayController;
namespace Units {
class Unit;
}
}  // namespace Gameplay

namespace Gameplay::Bonuses {

class BonusesController : public Brimlark::SingletonBehaviour<BonusesController> {
public:
    /// A pick-up: a scene component on an object with a 2D trigger collider (set up by its template). When the
    /// controller creates the bonus its object goes on the Bonus layer and is deactivated, so it stays hidden until
    /// its first Respawn.
    /// While a unit's collider overlaps the trigger (from the step the overlap begins, every step it lasts) the bonus
    /// calls Interact with that unit.
    class BonusBehaviour : public Engine::Component {
    public:
        /// Whether the bonus's object is active: visible and touchable.
        bool IsActive() const;
        void SetIsActive(bool value);

        /// The bonus's effect on the unit that touches it (nullptr: none); true when it had one.
        virtual bool Interact(Units::Unit* unit) = 0;
        /// Activates the bonus and moves it to the map's next spawn point (shared with crowd spawning). On a map
        /// without spawn points the bonus is shown where it stands (MapInfo logs the error).
        void Respawn();

        void OnTriggerEnter2D(Engine::Collider2D& other) override;
        void OnTriggerStay2D(Engine::Collider2D& other) override;

    private:
        void HandleContact(Engine::Collider2D& other);
    };

    /// Resource paths of the bonus templates; one live bonus is made from each, in order. By default the ability
    /// recharge (BonusAbilityRecharge::kTemplatePath).
    std::vector<std::string> bonusPrefabs;

    BonusesController();
    ~BonusesController() override;

    bool Destroyable() const override { return true; }

    /// The live bonuses in template order; empty before Init.
    const std::vector<Engine::Ref<BonusBehaviour>>& Bonuses() const { return bonuses; }

    /// Makes one live bonus of every template of bonusPrefabs, in order, under this controller's object (each on the
    /// Bonus layer and hidden), and has them
    /// placed when the match starts (OnGameStarted on the gameplay's OnStarted). A path without a template, or a
    /// template without a bonus, is logged and skipped. Call once, in the match set-up after the units and before the
    /// game mode.
    void Init(GameplayController& gameplay);
    /// Respawns every live bonus, in list order. Runs when the match starts.
    void OnGameStarted();
    /// Moves the bonus on to the next spawn point (Respawn).
    void OnInteracted(BonusBehaviour& bonus);

private:
    std::vector<Engine::Ref<BonusBehaviour>> bonuses;
    Brimlark::ScopedConnection _started;
};

using BonusBehaviour = BonusesController::BonusBehaviour;

}  // namespace Gameplay::Bonuses
