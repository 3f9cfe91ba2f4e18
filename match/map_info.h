#pragma once
// MapInfo: the playfield's size, its four walls, and the spawn points handed out in a shuffled cycle.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "foundation/singleton_behaviour.h"

namespace Gameplay {

class MapInfo : public Brimlark::SingletonBehaviour<MapInfo> {
public:
    /// Tag of a spawn point child ("Respawn" by default).
    std::string spawnPointTag = "Respawn";

    bool Destroyable() const override { return true; }
    /// Collects the spawn point children and shuffles them. MapInfo does not register itself here: the first lookup
    /// of Instance finds it in the scene.
    void Awake() override;

    /// Full width and height of the playfield, each at least 1.
    glm::vec2 Size() const { return size; }
    /// Sets the size (each axis clamped to at least 1) and rebuilds the four walls around the playfield.
    void SetSize(glm::vec2 value);

    /// The next spawn point of the cycle: the first read returns position 1 (0 when there is only one). On a map
    /// without spawn points it logs an error and returns nullptr.
    Engine::Transform* NextSpawnPoint();
    const std::vector<Engine::Transform*>& SpawnPoints() const { return spawnPoints; }

private:
    void RebuildWalls();

    glm::vec2 size{1, 1};
    std::vector<Engine::Transform*> spawnPoints;
    int currentSpawnPointIndex = 0;
};

}  // namespace Gameplay
