// Unit controllers: a member follows its leader and switches its controller off; a creep walks the network from
// point to point, heads for the nearest point when placed off the network, circles when its point is gone, and
// resumes walking after being recycled.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "match/path_point.h"
#include "match/paths_controller.h"
#include "match/unit_controller.h"
#include "match/unit_controller_ai_creep.h"
#include "match_fixture.h"

using Gameplay::Paths::PathPoint;
using Gameplay::Paths::PathsController;
using Gameplay::Units::UnitController;
using Gameplay::Units::UnitControllerAICreep;

namespace {

// Tests here call BuildStreet first when they need a network and leave it out when they need none;
// MakeCreep then adds a creep without giving it a start point.
class ControllerTest : public TestSupport::MatchTest {
protected:
    /// A straight street of points 10 apart along +x, each linked to the next, under a PathsController.
    void BuildStreet(int count) {
        Engine::GameObject* root = Engine::GameObject::Create("Paths");
        // The root stays inactive until all points and links exist, so the street goes active as a
        // whole; Init comes after that.
        root->SetActive(false);
        paths = root->AddComponent<PathsController>();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("point", &root->transform());
            object->transform().SetPosition(glm::vec3(10.0f * static_cast<float>(i), 0, 0));
            points.push_back(object->AddComponent<PathPoint>());
            // The link is stored on the earlier point only: for i = 3, points[2] gets points[3].
            // The last point's own list stays empty here.
            if (i > 0) points[static_cast<size_t>(i) - 1]->adjacents.emplace_back(points.back());
        }
        root->SetActive(true);
        paths->Init();
    }
    UnitControllerAICreep* MakeCreep(glm::vec2 at) {
        Unit* unit = MakeUnit("creep", at);
        return unit->gameObject().AddComponent<UnitControllerAICreep>();
    }
    PathsController* paths = nullptr;
    // points[i] stands at x = 10 * i, so points[2] is at (20, 0).
    std::vector<PathPoint*> points;
};

TEST_F(ControllerTest, AMemberFollowsItsLeaderAndItsControllerSwitchesOff) {
    Crowd* red = AddBotCrowd("red");
    Unit* leader = MakeUnit("leader");
    auto* leaderController = leader->gameObject().AddComponent<UnitController>();
    red->SetMaster(leader);
    EXPECT_TRUE(leaderController->enabled()) << "a leader is never switched off while it leads";
    EXPECT_FALSE(leader->MoveTarget);

    Unit* member = MakeUnit("member");
    // Added before the unit joins the crowd, because joining is what switches it off.
    auto* controller = member->gameObject().AddComponent<UnitController>();
    red->Add(member);
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(member->MoveTarget.Get(), &leader->gameObject());
    EXPECT_TRUE(member->pursuitPrediction);
}

TEST_F(ControllerTest, ACreepWalksTheStreetFromPointToPoint) {
    BuildStreet(6);
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(0));
    creep->Init(points[0]);
    // Comes after Init, which sets a facing of its own.
    creep->GetUnit()->Body()->SetRotation(0);  // facing along the street
    std::set<PathPoint*> visited;
    for (int second = 0; second < 12; ++second) {
        Engine::Runtime::Advance(1.0f);
        visited.insert(creep->pathPoint.Get());
    }
    // A dead end sends it back; turns on a straight street find only the way ahead or back. It covers the street.
    EXPECT_GE(visited.size(), 4u);
    EXPECT_EQ(creep->GetUnit()->MoveTarget.Get(), &creep->pathPoint->gameObject());
    EXPECT_FALSE(creep->GetUnit()->pursuitPrediction);
}

TEST_F(ControllerTest, ACreepOffTheNetworkFirstHeadsForTheNearestPoint) {
    BuildStreet(5);
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(31, 4));
    // Neither Init nor a frame has run: adding the component already chose the target. From (31,
    // 4), points[3] at (30, 0) is about 4.1 away and points[4] at (40, 0) about 9.8.
    EXPECT_EQ(creep->pathPoint.Get(), points[3]);
    EXPECT_EQ(creep->GetUnit()->MoveTarget.Get(), &points[3]->gameObject());
}

TEST_F(ControllerTest, InitPlacesTheCreepOnItsStartPointWithAWholeDegreeFacing) {
    BuildStreet(3);
    // Far from the street, so the position check below can pass only if Init moved the unit to
    // points[2].
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(100, 100));
    creep->Init(points[2]);
    EXPECT_EQ(creep->GetUnit()->Position(), glm::vec2(20, 0));
    const float rotation = creep->GetUnit()->Body()->rotation();
    EXPECT_EQ(rotation, std::round(rotation));
    EXPECT_GE(rotation, -180);
    EXPECT_LT(rotation, 180);
    EXPECT_EQ(creep->pathPoint.Get(), points[2]);
}

TEST_F(ControllerTest, ACreepWhosePointIsDestroyedWalksInCircles) {
    BuildStreet(2);
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(0));
    creep->Init(points[0]);
    Engine::GameObject::Destroy(&points[0]->gameObject());
    Engine::Runtime::Advance(1.5f);
    const glm::vec2 before = creep->GetUnit()->MoveDirection();
    Engine::Runtime::Advance(0.5f);
    const glm::vec2 after = creep->GetUnit()->MoveDirection();
    // The heading turns clockwise at 1 radian per second.
    const float turned = std::atan2(before.x * after.y - before.y * after.x, glm::dot(before, after));
    // atan2 of the cross and dot products gives the signed angle from before to after, negative
    // for clockwise; half a second at 1 radian per second makes -0.5.
    EXPECT_NEAR(turned, -0.5f, 0.05f);
}

TEST_F(ControllerTest, ACreepWithoutANetworkCircles) {
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(0));
    Steps(100);
    EXPECT_EQ(creep->pathPoint.Get(), nullptr);
    EXPECT_GT(glm::length(creep->GetUnit()->Body()->velocity()), 4.0f);
    // Turning at 1 radian per second makes the radius equal the speed in number, and a circling
    // creep gets at most a diameter from its start, so 12 allows a speed of up to about 6.
    EXPECT_LT(glm::length(creep->GetUnit()->Position()), 12.0f) << "a circle of radius about its speed";
}

TEST_F(ControllerTest, ATakenCreepStopsWalkingAndResumesAfterBeingRecycled) {
    BuildStreet(4);
    UnitControllerAICreep* creep = MakeCreep(glm::vec2(0));
    creep->Init(points[0]);
    Crowd* red = AddBotCrowd("red");
    Unit* leader = Fill(*red, 1);
    red->Add(creep->GetUnit());
    EXPECT_FALSE(creep->enabled());
    EXPECT_EQ(creep->GetUnit()->MoveTarget.Get(), &leader->gameObject());
    const size_t routines = Engine::Runtime::RunningRoutineCount();
    EXPECT_EQ(routines, 0u) << "its routines stop";

    // Recycling: neutral again, the controller on, a new starting point.
    red->Remove(creep->GetUnit());
    // Joining the crowd switched the controller off, so it is turned on again before Init gives it
    // a new start.
    creep->SetEnabled(true);
    creep->Init(points[3]);
    // Exactly one: a routine left over from before the recycling would show here as a second.
    EXPECT_EQ(Engine::Runtime::RunningRoutineCount(), 1u);
    Engine::Runtime::Advance(1.1f);
    PathPoint* target = creep->pathPoint.Get();
    ASSERT_NE(target, nullptr);
    // points[3] is the end of the street, so the only way on is back to points[2].
    EXPECT_NE(target, points[3]) << "it moved on from its new starting point";
    EXPECT_EQ(creep->GetUnit()->MoveTarget.Get(), &target->gameObject());
}

}  // namespace
