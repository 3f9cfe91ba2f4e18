#pragma once
// Layers: the physics layers the match uses, looked up once by name, each with its one-bit mask.
#include <cstdint>

#include "engine/physics/layer_mask.h"

namespace Gameplay::Units {

struct Layers {
    /// Static obstacles: buildings and the playfield walls.
    static inline const int Default = Engine::LayerMask::NameToLayer("Default");
    /// Units in normal mode.
    static inline const int Unit = Engine::LayerMask::NameToLayer("Unit");
    /// Units of a crowd whose running ability lets it pass through obstacles.
    static inline const int UnitNoclip = Engine::LayerMask::NameToLayer("UnitNoclip");
    /// Pick-ups.
    static inline const int Bonus = Engine::LayerMask::NameToLayer("Bonus");

    static inline const uint32_t DefaultMask = Engine::LayerMask::OfLayer(Default);
    static inline const uint32_t UnitMask = Engine::LayerMask::OfLayer(Unit);
    static inline const uint32_t UnitNoclipMask = Engine::LayerMask::OfLayer(UnitNoclip);
    static inline const uint32_t BonusMask = Engine::LayerMask::OfLayer(Bonus);
};

}  // namespace Gameplay::Units
