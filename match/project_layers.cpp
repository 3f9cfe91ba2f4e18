#include "match/project_layers.h"

#include "engine/physics/physics2d.h"

namespace Gameplay::ProjectLayers {

// The game's collision matrix. Everything collides with everything except:
//   UnitNoclip x Default  a crowd running its pass-through ability walks through buildings and walls;
//   Bonus x Default       pick-ups lie on the streets and never react to obstacles;
//   Bonus x Bonus         nor to each other.
// So Unit collides with Default; Unit and UnitNoclip touch each other, themselves and Bonus (bonuses are triggers).
Engine::LayerSettings Settings() {
    Engine::LayerSettings settings;
    settings.names[kDefault] = "Default";
    settings.names[kUnit] = "Unit";
    settings.names[kUnitNoclip] = "UnitNoclip";
    settings.names[kBonus] = "Bonus";
    settings.Ignore(kUnitNoclip, kDefault);
    settings.Ignore(kBonus, kDefault);
    settings.Ignore(kBonus, kBonus);
    return settings;
}

void Configure() { Engine::Physics2D::ConfigureLayers(Settings()); }

}  // namespace Gameplay::ProjectLayers
