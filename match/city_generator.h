#pragma once
// The city generator, shared by the game (`crowd --city-seed N`) and tools/mapgen (which writes the committed default
// map). It builds a grid of streets of varied widths around blocks of varied sizes, a ring street along the
// walls, a few street segments left out (merging two blocks into one), two plazas, blocks cut into buildings with some
// lots left empty, the creeps' path network along every street, and spawn points spread over the city.
// Deterministic: the same seed gives the same map on every machine (own random generator, no library distributions).
#include <cstdint>
#include <string>
#include <vector>

#include "match/city_map.h"

namespace Gameplay {

/// Shape of the city; the defaults make the default map.
struct CityOptions {
    /// The default map's seed.
    static constexpr uint64_t kDefaultSeed = 20240611;
    uint64_t seed = kDefaultSeed;
    /// Playfield width and height, world units. 160 suits the match camera: a lone leader sees about 30 units across
    /// and 50 ahead, a third of the city, and a crowd holding every unit (five times the view) sees all of it.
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

/// The city beyond the walls: more blocks, streets and parks round the playfield, drawn as scenery only (nothing there
/// has a body). The playfield's streets run on out through it, a street rings the walls, and the blocks grow no
/// smaller farther out.
struct CitySurroundings {
    std::vector<CityMap::Building> buildings;
    std::vector<CityMap::Street> streets;
    /// Green squares with trees.
    std::vector<CityMap::Plaza> parks;
    /// The scenery covers the square from -reach to reach on both axes (world units).
    float reach = 0;
};

/// The surroundings of `map` out to `margin` world units beyond its playfield on every side (typically 200: the
/// farthest the match camera sees past the walls below the HUD), the same for the same map and seed.
CitySurroundings GenerateSurroundings(const CityMap& map, float margin = 200,
                                      uint64_t seed = CityOptions::kDefaultSeed);

/// What keeps a map from being played, or "" when nothing does: a path point without a link, a path network in
/// pieces (not every point reachable from every other), fewer than 20 spawn points for the fifteen crowds, or a spawn
/// point outside the walls or inside a building. The loader checks the rest.
std::string FindPlayProblem(const CityMap& map);

}  // namespace Gameplay
