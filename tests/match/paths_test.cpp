// The street network: neighbourhoods built from links authored on one end, keeping links single, the choice of the
// next point by angle with its ties, and the shuffled cycle of starting points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "match/path_point.h"
#include "match/paths_controller.h"
#include "support/engine_fixture.h"

using Engine::GameObject;
using Gameplay::Paths::PathPoint;
using Gameplay::Paths::PathsController;

namespace {

class PathsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Paths");
        root->SetActive(false);  // points are authored first, their neighbourhoods built when the map comes up
        paths = root->AddComponent<PathsController>();
    }
    PathPoint* Point(glm::vec2 at, bool spawn = false) {
        GameObject* object = GameObject::Create("point", &root->transform());
        object->transform().SetPosition(glm::vec3(at, 0));
        auto* point = object->AddComponent<PathPoint>();
        point->isSpawnPoint = spawn;
        return point;
    }
    static void Link(PathPoint* from, PathPoint* to) { from->adjacents.emplace_back(to); }
    void BringUp() {
        root->SetActive(true);
        paths->Init();
    }
    static bool Has(const PathPoint* point, const PathPoint* neighbour) {
        for (auto& n : point->AllAdjacents())
            if (n.Get() == neighbour) return true;
        return false;
    }

    GameObject* root = nullptr;
    PathsController* paths = nullptr;
};

TEST_F(PathsTest, ALinkAuthoredOnOneEndJoinsBothNeighbourhoods) {
    PathPoint* a = Point({0, 0});
    PathPoint* b = Point({10, 0});
    PathPoint* c = Point({0, 10});
    Link(a, b);
    Link(c, a);
    Link(a, a);  // a link to itself never counts
    BringUp();
    EXPECT_TRUE(Has(a, b));
    EXPECT_TRUE(Has(b, a));
    EXPECT_TRUE(Has(a, c));
    EXPECT_TRUE(Has(c, a));
    EXPECT_FALSE(Has(a, a));
    EXPECT_FALSE(Has(b, c));
    EXPECT_EQ(a->AllAdjacents().size(), 2u);
}

TEST_F(PathsTest, EditingLinksDropsSelfAndMissingPointsAndKeepsEachLinkOnOneEnd) {
    PathPoint* a = Point({0, 0});
    PathPoint* b = Point({10, 0});
    PathPoint* gone = Point({20, 0});
    Link(b, a);
    Link(a, a);
    Link(a, gone);
    Link(a, b);
    GameObject::Destroy(&gone->gameObject());
    Engine::Runtime::Frame(0.02f);  // destruction happens at the end of the frame
    a->ValidateAdjacents();
    ASSERT_EQ(a->adjacents.size(), 1u);
    EXPECT_EQ(a->adjacents[0].Get(), b);
    EXPECT_TRUE(b->adjacents.empty()) << "the link now lives on the end it was last authored on";
}

// A point at the origin walked through along +x; each case places neighbours at bearings (degrees from +x, distance
// 10) and names the one GetNext must choose. Neighbours are created in the listed order, which is the order the
// neighbourhood enumerates them (by object id), so ties go to the earlier one.
struct NextCase {
    const char* name;
    std::vector<float> bearings;
    bool turn;
    int expected;  // index into bearings
};

class GetNextTest : public PathsTest, public testing::WithParamInterface<NextCase> {};

TEST_P(GetNextTest, PicksTheNeighbourClosestToTheWantedAngle) {
    const NextCase& c = GetParam();
    PathPoint* centre = Point({0, 0});
    std::vector<PathPoint*> around;
    for (float bearing : c.bearings) {
        const float r = bearing * 3.1415927f / 180;
        around.push_back(Point({10 * std::cos(r), 10 * std::sin(r)}));
        Link(around.back(), centre);
    }
    BringUp();
    EXPECT_EQ(centre->GetNext(glm::vec3(1, 0, 0), c.turn), around[static_cast<size_t>(c.expected)]) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, GetNextTest,
    testing::Values(NextCase{"straight on wins without a turn", {90, 0, -90}, false, 1},
                    NextCase{"with a turn the right angle wins, the left one met first", {90, 0, -90}, true, 0},
                    NextCase{"with a turn the right angle wins, the right one met first", {-90, 0, 90}, true, 0},
                    NextCase{"80 and 100 degrees tie at 10: the first met wins", {0, 80, 100}, true, 1},
                    NextCase{"100 met before 80 wins the same tie", {0, 100, 80}, true, 1},
                    NextCase{"ahead and behind tie at 90 with a turn: the first met, even behind", {180, 0}, true, 0},
                    NextCase{"a dead end sends the creep back", {180}, false, 0},
                    NextCase{"nearest to straight on among slanted branches", {60, -30, 150}, false, 1}),
    [](const testing::TestParamInfo<NextCase>& test) { return "case" + std::to_string(test.index); });

TEST_F(PathsTest, AnIsolatedPointHasNoNextAndADestroyedNeighbourIsSkipped) {
    PathPoint* lone = Point({0, 0});
    PathPoint* a = Point({50, 0});
    PathPoint* ahead = Point({60, 0});
    PathPoint* side = Point({50, 10});
    Link(a, ahead);
    Link(a, side);
    BringUp();
    EXPECT_EQ(lone->GetNext(glm::vec3(1, 0, 0), false), nullptr);
    GameObject::Destroy(&ahead->gameObject());
    Engine::Runtime::Frame(0.02f);
    EXPECT_EQ(a->GetNext(glm::vec3(1, 0, 0), false), side);
}

TEST_F(PathsTest, TheShuffledCycleHandsOutEveryPointOnceInTheSameOrderEachRound) {
    for (int i = 0; i < 10; ++i) Point({static_cast<float>(i) * 10, 0}, i % 3 == 0);
    BringUp();
    ASSERT_EQ(paths->PathPoints().size(), 10u);
    EXPECT_EQ(paths->SpawnPoints().size(), 4u);

    std::vector<PathPoint*> first;
    first.reserve(10);
    for (int i = 0; i < 10; ++i) first.push_back(paths->NextRandom());
    EXPECT_EQ(std::set<PathPoint*>(first.begin(), first.end()).size(), 10u);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 10; ++i) EXPECT_EQ(paths->NextRandom(), first[static_cast<size_t>(i)]);
}

TEST_F(PathsTest, ANetworkWithoutPointsHandsOutNothing) {
    BringUp();
    EXPECT_EQ(paths->NextRandom(), nullptr);
    EXPECT_EQ(paths->GetPathPoint(), nullptr);
    EXPECT_EQ(paths->GetPathPoint(glm::vec3(1, 2, 0)), nullptr);
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    EXPECT_EQ(other->AddComponent<PathsController>()->NextRandom(), nullptr) << "not even initialised";
}

TEST_F(PathsTest, LookupsByIndexAndByNearestPosition) {
    PathPoint* a = Point({0, 0});
    PathPoint* b = Point({10, 0}, true);
    PathPoint* c = Point({10, 0});  // same place as b: b is met first
    BringUp();
    EXPECT_EQ(paths->GetPathPoint(2), c);
    EXPECT_EQ(paths->GetPathPoint(glm::vec3(9, 1, 0)), b);
    EXPECT_EQ(paths->GetPathPoint(glm::vec3(-3, 0, 0)), a);
    EXPECT_EQ(paths->GetSpawnPoint(7), b) << "an index out of range draws from the list";
    EXPECT_EQ(paths->GetSpawnPoint(glm::vec3(0, 0, 0)), b);
}

}  // namespace
