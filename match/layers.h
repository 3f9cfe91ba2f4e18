#pragma once
// Layers: the physics layers the match uses (match/project_layers.h), each with its one-bit mask.
#include <cstdint>

#include "engine/physics/layer_mask.h"
#include "match/project_layers.h"

namespace Gameplay::Units {

struct Layers {
    /// Static obstacles: buildings and the playfield walls.
    static constexpr int Default = ProjectLayers::kDefault;
    /// Units in normal mode.
    static constexpr int Unit = ProjectLayers::kUnit;
    /// Units of a crowd whose running ability lets it pass through obstacles.
    static constexpr int UnitNoclip = ProjectLayers::kUnitNoclip;
    /// Pick-ups.
    static constexpr int Bonus = ProjectLayers::kBonus;

    static constexpr uint32_t DefaultMask = Engine::LayerMask::OfLayer(Default);
    static constexpr uint32_t UnitMask = Engine::LayerMask::OfLayer(Unit);
    static constexpr uint32_t UnitNoclipMask = Engine::LayerMask::OfLayer(UnitNoclip);
    static constexpr uint32_t BonusMask = Engine::LayerMask::OfLayer(Bonus);
};

}  // namespace Gameplay::Units
