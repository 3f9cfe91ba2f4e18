#pragma once
// PathsController: the street network of the map. It sits on the parent object of all path points, collects them when
// the match is set up, and hands out starting points for new creeps in one fixed shuffled cycle.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "foundation/shuffle_list.h"
#include "foundation/singleton_behaviour.h"
#include "match/path_point.h"

namespace Gameplay::Paths {

class PathsController : public Brimlark::SingletonBehaviour<PathsController> {
public:
    using PointList = std::vector<Engine::Ref<PathPoint>>;

    /// Authoring setting kept with the network for a tool that links points; the running game does not read it.
    uint32_t obstaclesMask = 0;
    /// Authoring setting (0..100, default 10) for a tool that links points; the running game does not read it.
    float autoLinkDistance = 10;

    bool Destroyable() const override { return true; }
    uint32_t ObstaclesMask() const { return obstaclesMask; }
    float AutoLinkDistance() const { return autoLinkDistance; }

    /// Collects every PathPoint among the active descendants of this object, in hierarchy order, and the spawn points
    /// among them; then makes the shuffled view. Step 3 of the scene initialisation. Calling it again starts over.
    void Init();

    /// The next point of the shuffled cycle: the first read returns view position 1, and the points come out in one
    /// fixed order for the whole match. nullptr when the network has no points (or the point was destroyed).
    PathPoint* NextRandom();

    /// points[index] when 0 <= index < count, else a uniformly drawn point; nullptr for an empty list.
    static PathPoint* GetPoint(const PointList& points, int index = -1);
    /// The point nearest to the position by squared distance (the first met wins a tie); nullptr for an empty list.
    static PathPoint* GetPoint(const PointList& points, glm::vec3 position);
    PathPoint* GetSpawnPoint(int index = -1) const { return GetPoint(spawnPoints, index); }
    PathPoint* GetSpawnPoint(glm::vec3 position) const { return GetPoint(spawnPoints, position); }
    PathPoint* GetPathPoint(int index = -1) const { return GetPoint(pathPoints, index); }
    PathPoint* GetPathPoint(glm::vec3 position) const { return GetPoint(pathPoints, position); }

    /// All points and the spawn points, in hierarchy order.
    const PointList& PathPoints() const { return pathPoints; }
    const PointList& SpawnPoints() const { return spawnPoints; }

private:
    PointList spawnPoints;
    PointList pathPoints;
    std::optional<Brimlark::ShuffleList<Engine::Ref<PathPoint>>> shuffledPathPoints;
    int shuffleIndex = 0;
};

}  // namespace Gameplay::Paths
