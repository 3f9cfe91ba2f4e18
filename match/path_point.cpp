#include "match/path_point.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"

namespace Gameplay::Paths {

namespace {

/// The unsigned angle in degrees (0..180) between two vectors; 0 when either is (nearly) zero.
float UnsignedAngle(glm::vec3 a, glm::vec3 b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0;
    const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

/// Scores closer than this are a tie: branches authored at the same angle (80 and 100 degrees around a right angle)
/// differ by rounding only, and the first one met must win.
constexpr float kTieDegrees = 1e-3f;

}  // namespace

glm::vec3 PathPoint::Position() const { return transform().position(); }

void PathPoint::Awake() {
    for (const auto& link : adjacents) {
        PathPoint* other = link.Get();
        if (!other || other == this) continue;
        AddToNeighbourhood(*other);
        other->AddToNeighbourhood(*this);
    }
}

void PathPoint::AddToNeighbourhood(PathPoint& other) {
    // Neighbourhoods are a handful of points: a linear walk keeps them ordered by id without a tree.
    auto at = allAdjacents.end();
    for (auto it = allAdjacents.begin(); it != allAdjacents.end(); ++it) {
        PathPoint* entry = it->Get();
        if (entry == &other) return;
        if (entry && entry->Id() > other.Id() && at == allAdjacents.end()) at = it;
    }
    allAdjacents.insert(at, Engine::Ref<PathPoint>(&other));
}

PathPoint* PathPoint::GetNext(glm::vec3 direction, bool turnIfPossible) const {
    const float goal = turnIfPossible ? 90.0f : 0.0f;
    const glm::vec3 here = Position();
    PathPoint* best = nullptr;
    float bestScore = 0;
    for (const auto& link : allAdjacents) {
        PathPoint* neighbour = link.Get();
        if (!neighbour) continue;
        const float score = std::fabs(UnsignedAngle(direction, neighbour->Position() - here) - goal);
        if (!best || score < bestScore - kTieDegrees) {
            best = neighbour;
            bestScore = score;
        }
    }
    return best;
}

void PathPoint::ValidateAdjacents() {
    std::erase_if(adjacents, [this](const Engine::Ref<PathPoint>& link) { return !link || link.Get() == this; });
    for (const auto& link : adjacents)
        std::erase_if(link->adjacents, [this](const Engine::Ref<PathPoint>& back) { return back.Get() == this; });
}

}  // namespace Gameplay::Paths
