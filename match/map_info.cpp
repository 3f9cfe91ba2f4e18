#include "match/map_info.h"

#include <algorithm>

#include "engine/core/log.h"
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

void MapInfo::RebuildWalls() {}

}  // namespace Gameplay
