#pragma once
// The project's layer settings: the names of the physics layers and which pairs of layers collide by default. This is
// the one place to edit them; Physics2D::Reset restores the default matrix.
#include <array>
#include <cstdint>
#include <string_view>

namespace Engine::ProjectLayers {

/// Layer indices of the named layers (fixed, so that saved data and templates may keep them).
inline constexpr int kDefault = 0;     // static obstacles: buildings, the playfield walls
inline constexpr int kUnit = 1;        // units in normal mode
inline constexpr int kUnitNoclip = 2;  // units of a crowd whose ability lets it pass through obstacles
inline constexpr int kBonus = 3;       // pick-ups (trigger colliders)

/// Name of every layer; "" for the unnamed ones.
const std::array<std::string_view, 32>& Names();

/// Fills `rows` with the default collision matrix: bit b of rows[a] is set when layers a and b collide.
void DefaultCollisionMatrix(std::array<uint32_t, 32>& rows);

}  // namespace Engine::ProjectLayers
