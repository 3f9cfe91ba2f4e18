#include "engine/physics/project_layers.h"

namespace Engine::ProjectLayers {

const std::array<std::string_view, 32>& Names() {
    static const std::array<std::string_view, 32> names = [] {
        std::array<std::string_view, 32> n{};
        n[kDefault] = "Default";
        n[kUnit] = "Unit";
        n[kUnitNoclip] = "UnitNoclip";
        n[kBonus] = "Bonus";
        return n;
    }();
    return names;
}

// The game's collision matrix. Everything collides with everything except:
//   UnitNoclip x Default  a crowd running its pass-through ability walks through buildings and walls;
//   Bonus x Default       pick-ups lie on the streets and never react to obstacles;
//   Bonus x Bonus         nor to each other.
// So Unit collides with Default; Unit and UnitNoclip touch each other, themselves and Bonus (bonuses are triggers).
void DefaultCollisionMatrix(std::array<uint32_t, 32>& rows) {
    rows.fill(0xFFFFFFFFu);
    auto ignore = [&rows](int a, int b) {
        rows[static_cast<size_t>(a)] &= ~(1u << b);
        rows[static_cast<size_t>(b)] &= ~(1u << a);
    };
    ignore(kUnitNoclip, kDefault);
    ignore(kBonus, kDefault);
    ignore(kBonus, kBonus);
}

}  // namespace Engine::ProjectLayers
