#pragma once
// Builds the default city: a grid of streets of varied widths around blocks of varied sizes, a ring street along the
// walls, a few street segments left out (merging two blocks into one), two plazas, blocks cut into buildings with some
// lots left empty, the creeps' path network along every street, and spawn points spread over the city.
// Deterministic: the same seed gives the same map on every machine (own random generator, no library distributions).
#include <cstdint>

#include "match/city_map.h"

namespace MapGen {

/// Shape of the city; the defaults make the default map.
struct CityOptions {
    uint64_t seed = 20240611;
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

Gameplay::CityMap GenerateCity(const CityOptions& options = {});

}  // namespace MapGen
