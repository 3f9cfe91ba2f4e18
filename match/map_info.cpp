#include "match/map_info.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "foundation/utils.h"

namespace Gameplay {

void MapInfo::Awake() {
    spawnPoints.clear();
    for (Engine::Transform* child : transform().children())
        if (child->gameObject().CompareTag(spawnPointTag)) spawnPoints.push_back(child);
    Brimlark::Shuffle(spawnPoints);
}

void MapInfo::SetSize(glm::vec2 value) {
    size = glm::vec2(std::max(1.0f, value.x), std::max(1.0f, value.y));
    RebuildWalls();
}

Engine::Transform* MapInfo::NextSpawnPoint() {
    if (spawnPoints.empty()) {
        Engine::Log::Error("MapInfo has no spawn points tagged '" + spawnPointTag + "'.");
        return nullptr;
    }
    ++currentSpawnPointIndex;
    return spawnPoints[static_cast<size_t>(currentSpawnPointIndex % static_cast<int>(spawnPoints.size()))];
}

// Four solid boxes, each as large as the playfield, around it: their inner faces enclose the rectangle from -size/2
// to size/2. The map object has no rigid body, so the boxes are static.
void MapInfo::RebuildWalls() {
    std::vector<Engine::BoxCollider2D*> walls;
    gameObject().GetComponents(walls);
    for (size_t i = 4; i < walls.size(); ++i) Engine::GameObject::Destroy(walls[i]);
    while (walls.size() < 4) walls.push_back(gameObject().AddComponent<Engine::BoxCollider2D>());
    const float w = size.x;
    const float h = size.y;
    const glm::vec2 sizes[4] = {{w, 2 * h}, {2 * w, h}, {w, 2 * h}, {2 * w, h}};
    const glm::vec2 offsets[4] = {{-w, 0}, {0, h}, {w, 0}, {0, -h}};
    for (size_t i = 0; i < 4; ++i) {
        walls[i]->SetIsTrigger(false);
        walls[i]->SetSize(sizes[i]);
        walls[i]->SetOffset(offsets[i]);
    }
}

}  // namespace Gameplay
