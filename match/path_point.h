#pragma once
// PathPoint: one point of the street network that creeps walk. The point's position is its object's position; each
// link is authored on one of its two ends, and the full undirected neighbourhood is built when the point is created.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Gameplay::Paths {

class PathPoint : public Engine::Component {
public:
    /// Marks the point as a spawn point of the network (authored with the map).
    bool isSpawnPoint = false;
    /// The links authored on this point. Each link is stored on one of its two ends only (see ValidateAdjacents).
    /// Set them before the point's object is first activated: the neighbourhood is built then.
    std::vector<Engine::Ref<PathPoint>> adjacents;

    bool IsSpawnPoint() const { return isSpawnPoint; }
    const std::vector<Engine::Ref<PathPoint>>& Adjacents() const { return adjacents; }
    /// The full neighbourhood: the authored links of this point plus every point whose links name this one, ordered
    /// by object id (a stable order: the first met wins ties in GetNext).
    const std::vector<Engine::Ref<PathPoint>>& AllAdjacents() const { return allAdjacents; }

    /// World position of the point (z is 0 on the authored maps).
    glm::vec3 Position() const;

    /// Builds the neighbourhood: every authored link is added to both of its ends.
    void Awake() override;

    /// The neighbour to walk to next, seen from this point while walking along `direction`: the one whose bearing is
    /// closest to straight ahead (0 degrees), or to a right angle to either side (90 degrees) when `turnIfPossible`.
    /// A later neighbour replaces the best only with a difference smaller by more than 0.001 degrees (rounding), so
    /// ties keep the one met first.
    /// Destroyed neighbours are skipped; nullptr for a point without (living) neighbours.
    PathPoint* GetNext(glm::vec3 direction, bool turnIfPossible) const;

    /// Keeps authored links single after an edit of `adjacents`: drops entries that are none or this point, and
    /// removes this point from the links of every point it names, so that a link lives on the end it was last
    /// authored on. An authoring tool calls it after editing; the running game does not.
    void ValidateAdjacents();

    /// Adds a point to the neighbourhood of this one (kept ordered by object id, no duplicates).
    void AddToNeighbourhood(PathPoint& other);

private:
    std::vector<Engine::Ref<PathPoint>> allAdjacents;
};

}  // namespace Gameplay::Paths
