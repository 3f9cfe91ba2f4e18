/*
 * Gathers the path points below this object and answers queries about them. Init fills the plain
 * lists and the shuffled view; NextRandom walks that view, while the static GetPoint overloads
 * pick from whichever list they are given.
 */
#include "match/paths_controller.h"

#include "engine/core/game_object.h"
#include "foundation/utils.h"

namespace Gameplay::Paths {

void PathsController::Init() {
    pathPoints.clear();
    spawnPoints.clear();
    std::vector<PathPoint*> found;
    gameObject().GetComponentsInChildren(found);
    for (PathPoint* point : found) {
        pathPoints.emplace_back(point);
        if (point->isSpawnPoint) spawnPoints.emplace_back(point);
    }
    // Built after the loop because it takes the filled list; emplace also discards the view of an
    // earlier Init.
    shuffledPathPoints.emplace(pathPoints);
    shuffleIndex = 0;
}

PathPoint* PathsController::NextRandom() {
    if (!shuffledPathPoints || shuffledPathPoints->Count() == 0) return nullptr;
    // Advances before reading and wraps: with 3 points the positions are 1, 2, 0, 1.
    shuffleIndex = (shuffleIndex + 1) % shuffledPathPoints->Count();
    return shuffledPathPoints->Item(shuffleIndex).Get();
}

PathPoint* PathsController::GetPoint(const PointList& points, int index) {
    // The default index of -1 fails this test and so leads to the random draw.
    if (index >= 0 && index < static_cast<int>(points.size())) return points[static_cast<size_t>(index)].Get();
    const Engine::Ref<PathPoint>* drawn = Brimlark::GetRandom(points);
    return drawn ? drawn->Get() : nullptr;
}

PathPoint* PathsController::GetPoint(const PointList& points, glm::vec3 position) {
    PathPoint* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& entry : points) {
        PathPoint* point = entry.Get();
        if (!point) continue;
        const glm::vec3 d = point->Position() - position;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearest || distance < nearestDistance) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace Gameplay::Paths
