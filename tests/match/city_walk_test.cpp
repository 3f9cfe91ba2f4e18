// The creeps on the default city: 300 of them walk the street network for a minute of game time. None may end up in a
// building or outside the walls, none may get stuck, and together they cover most of the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "match/city_builder.h"
#include "match/city_map.h"
#include "match/path_point.h"
#include "match/paths_controller.h"
#include "match/unit_controller_ai_creep.h"
#include "match_fixture.h"

namespace {

using Gameplay::CityMap;
using Gameplay::Paths::PathPoint;
using Gameplay::Units::UnitControllerAICreep;

constexpr int kCreeps = 300;
constexpr int kFrames = 60 * 60;  // 60 s of 1/60 s frames; physics keeps its 0.02 s step
constexpr float kUnitRadius = 0.5f;
// A solid disc may sink into a box by Box2D's linear slop (0.005) and a little more while it is pushed; anything
// beyond a tenth of its radius is a unit walking into the building.
constexpr float kAllowedPenetration = 0.05f;
// A creep counts as visiting a point when it passes within this distance (streets are 8..12 wide).
constexpr float kVisitRadius = 3.0f;

/// How deep a disc of kUnitRadius at `p` reaches into the box: 0 when it does not touch it.
float Penetration(const CityMap::Building& building, glm::vec2 p) {
    const glm::vec2 half = building.size * 0.5f;
    const glm::vec2 d = glm::abs(p - building.centre) - half;           // > 0 along an axis where p is outside the box
    if (d.x <= 0 && d.y <= 0) return kUnitRadius - std::max(d.x, d.y);  // centre inside: deeper than a radius
    const glm::vec2 outside = glm::max(d, glm::vec2(0));
    return std::max(0.0f, kUnitRadius - std::sqrt(outside.x * outside.x + outside.y * outside.y));
}

class CityWalkTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        map = CityMap::Load(Engine::Resources::PathOf("maps/default.json"));
        city = Gameplay::BuildCity(map);
        city.paths->Init();
    }
    CityMap map;
    Gameplay::CityObjects city;
};

TEST_F(CityWalkTest, ThreeHundredCreepsStayOnTheStreetsAndCoverTheNetwork) {
    const auto& points = city.paths->PathPoints();
    ASSERT_GE(points.size(), static_cast<size_t>(kCreeps)) << "every creep starts on a point of its own";

    std::vector<UnitControllerAICreep*> creeps;
    for (int i = 0; i < kCreeps; ++i) {
        PathPoint* start = city.paths->NextRandom();
        Unit* unit = MakeUnit("creep", glm::vec2(start->Position()));
        auto* creep = unit->gameObject().AddComponent<UnitControllerAICreep>();
        creep->Init(start);
        creeps.push_back(creep);
    }

    const glm::vec2 half = map.HalfSize();
    std::set<const PathPoint*> visited;
    std::vector<std::set<const PathPoint*>> targets(creeps.size());
    float deepest = 0;
    int deepestCreep = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        Engine::Runtime::Frame(1.0f / 60);
        for (size_t c = 0; c < creeps.size(); ++c) {
            Unit* unit = creeps[c]->GetUnit();
            const glm::vec2 p = unit->Position();
            ASSERT_TRUE(std::abs(p.x) <= half.x && std::abs(p.y) <= half.y)
                << "creep " << c << " left the playfield at (" << p.x << ", " << p.y << ") in frame " << frame;
            for (const CityMap::Building& building : map.buildings)
                if (const float depth = Penetration(building, p); depth > deepest) {
                    deepest = depth;
                    deepestCreep = static_cast<int>(c);
                }
            if (const PathPoint* target = creeps[c]->pathPoint.Get()) {
                targets[c].insert(target);
                const glm::vec3 t = target->Position();
                const glm::vec2 d = glm::vec2(t.x, t.y) - p;
                if (d.x * d.x + d.y * d.y < kVisitRadius * kVisitRadius) visited.insert(target);
            }
        }
    }

    EXPECT_LE(deepest, kAllowedPenetration) << "creep " << deepestCreep << " walked into a building";
    // A creep that reaches its point moves on about once a second; one that never gets within reach is stuck.
    for (size_t c = 0; c < creeps.size(); ++c)
        EXPECT_GE(targets[c].size(), 10u) << "creep " << c << " got stuck near (" << creeps[c]->GetUnit()->Position().x
                                          << ", " << creeps[c]->GetUnit()->Position().y << ")";
    EXPECT_GE(visited.size() * 10, points.size() * 9) << visited.size() << " of " << points.size() << " points visited";
}

}  // namespace
