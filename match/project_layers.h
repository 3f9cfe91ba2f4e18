#pragma once
// The game's layer settings: the names of the physics layers and which pairs of layers collide by default. This is
// the one place to edit them; Configure hands them to the engine at start-up (Scenes::RegisterAll calls it).
#include "engine/physics/layer_settings.h"

namespace Gameplay::ProjectLayers {

/// Layer indices of the named layers (fixed, so that saved data and templates may keep them).
inline constexpr int kDefault = 0;     // static obstacles: buildings, the playfield walls
inline constexpr int kUnit = 1;        // units in normal mode
inline constexpr int kUnitNoclip = 2;  // units of a crowd whose ability lets it pass through obstacles
inline constexpr int kBonus = 3;       // pick-ups (trigger colliders)

/// The names and the default collision matrix.
Engine::LayerSettings Settings();

/// Makes them the engine's layers (Physics2D::ConfigureLayers). Call after Engine::EngineContext::Reset.
void Configure();

}  // namespace Gameplay::ProjectLayers
