#pragma once
// The city map as data: the playfield, the buildings, the streets, the path network of the creeps and the spawn
// points. The default map is resources/maps/default.json, written by tools/mapgen (crowd_mapgen); the gameplay scene
// builds its objects from it. Coordinates are world units on the play plane with the origin at the playfield's centre:
// the playfield runs from -size/2 to size/2 and the walls stand outside it.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace Gameplay {

struct CityMap {
    /// A building: a solid box on the Default layer, raised by the renderer.
    struct Building {
        glm::vec2 centre{0};
        /// Full width and depth, world units (> 0).
        glm::vec2 size{1};
        /// Height for the renderer (> 0), world units; typically 6..30.
        float height = 10;
        bool operator==(const Building&) const = default;
    };
    /// A street, for the renderer: a paved strip of `width` along the segment (its ends reach the crossings' centres).
    struct Street {
        glm::vec2 from{0};
        glm::vec2 to{0};
        /// World units (> 0); typically 8..12.
        float width = 10;
        bool operator==(const Street&) const = default;
    };
    /// An open square without buildings, for the renderer.
    struct Plaza {
        glm::vec2 centre{0};
        glm::vec2 size{1};
        bool operator==(const Plaza&) const = default;
    };
    /// A point of the creeps' path network.
    struct PathPoint {
        glm::vec2 position{0};
        /// Marks a spawn point of the network (PathsController's spawn points).
        bool isSpawnPoint = false;
        /// Links as authored: each link is stored on one of its two ends only (indices into pathPoints).
        std::vector<int> links;
        /// Every neighbour, whichever end holds the link, in increasing index order. Built by the loader.
        std::vector<int> neighbours;
        bool operator==(const PathPoint&) const = default;
    };
    /// A place where crowds spawn and bonuses are put (MapInfo's spawn points).
    struct SpawnPoint {
        glm::vec2 position{0};
        /// The object's tag; "Respawn" marks it for MapInfo.
        std::string tag = "Respawn";
        bool operator==(const SpawnPoint&) const = default;
    };

    /// The map's name ("default").
    std::string name;
    /// Full width and height of the playfield, each at least 1 (MapInfo's size).
    glm::vec2 size{1};
    std::vector<Building> buildings;
    std::vector<Street> streets;
    std::vector<Plaza> plazas;
    std::vector<PathPoint> pathPoints;
    std::vector<SpawnPoint> spawnPoints;

    bool operator==(const CityMap&) const = default;

    /// Reads and checks a map file. Throws std::runtime_error naming the file, the field and what is wrong: a missing
    /// field, a value of the wrong kind or out of range, a building or point outside the playfield, a point inside a
    /// building, a link to a missing point, to itself or twice, a link running through a building, no spawn point or
    /// no path point.
    static CityMap Load(const std::filesystem::path& path);
    /// Checks and reads a map from JSON; `source` names it in errors (a file name).
    static CityMap FromJson(const nlohmann::json& json, const std::string& source);
    /// The map as JSON, in the form Load reads (neighbours are not written: the loader rebuilds them).
    nlohmann::json ToJson() const;

    /// Half the size: the playfield is [-half, half] on each axis.
    glm::vec2 HalfSize() const { return size * 0.5f; }
    /// True when the point lies strictly inside some building.
    bool InsideBuilding(glm::vec2 point) const;
    /// True when the segment from a to b passes through the inside of some building (touching an edge does not count).
    bool CrossesBuilding(glm::vec2 a, glm::vec2 b) const;
};

}  // namespace Gameplay
