#pragma once
// The city generator, shared by the game (`crowd --city-seed N`) and tools/mapgen (which writes the committed default
// map). It builds a grid of streets of varied widths around blocks of varied sizes, a ring street along the
// walls, a few street segments left out (merging two blocks into one), two plazas, blocks cut into buildings with some
// lots left empty, the creeps' path network along every street, and spawn points spread over the city.
// Deterministic: the same seed gives the same map on every machine (own random generator, no library distributions).
#include <cstdint>
#include <string>

#include "match/city_map.h"

namespace Gameplay {

/// Shape of the city; the defaults make the default map.
struct CityOptions {
    /// The default map's seed.
    static constexpr uint64_t kDefaultSeed = 20240611;
    uint64_t seed = kDefaultSeed;
    /// Playfield width and height, world units.
    float size = 160;
    /// Street segments left out, merging the blocks on either side.
    int removedSegments = 6;
    /// Blocks kept free of buildings.
    int plazas = 2;
    /// Largest distance between neighbouring path points along a street, world units.
    float pathSpacing = 6;
    /// Number of spawn points ("Respawn").
    int spawnPoints = 24;
    /// Chance that one lot of a block stays empty.
    float emptyLotChance = 0.1f;
};

/// The city of `options`. Always a map the loader accepts, for any seed.
CityMap GenerateCity(const CityOptions& options = {});

/// What keeps a map from being played, or "" when nothing does: a path point without a link, a path network in
/// pieces (not every point reachable from every other), fewer than 20 spawn points for the fifteen crowds, or a spawn
/// point outside the walls or inside a building. The loader checks the rest.
std::string FindPlayProblem(const CityMap& map);

}  // namespace Gameplay
