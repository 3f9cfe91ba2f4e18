// Unit movement: the damped approach to the wanted velocity, facing by angular velocity, heading for a target, the
// ignored tiny direction, one-off pushes, and a disabled unit that neither moves nor touches.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "match_fixture.h"

namespace {

class UnitMovementTest : public TestSupport::MatchTest {};

TEST_F(UnitMovementTest, VelocityClosesTheGapToTheWantedVelocityByDampRatioTimesTheStep) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    unit->SetMoveDirection({3, 0});
    EXPECT_EQ(unit->MoveDirection(), glm::vec2(1, 0));
    Steps(1);
    // v' = 0 + (5 - 0) * 0.02 * 10 = 1 after the first step.
    EXPECT_NEAR(unit->Body()->velocity().x, 1.0f, 1e-4f);
    Steps(1);
    // 1 + (5 - 1) * 0.2 = 1.8: the second step closes a fifth of what is left, not a fixed amount.
    EXPECT_NEAR(unit->Body()->velocity().x, 1.8f, 1e-4f);
    Steps(60);
    EXPECT_NEAR(unit->Body()->velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(unit->Body()->velocity().y, 0.0f, 1e-4f);
}

TEST_F(UnitMovementTest, TheUnitTurnsToFaceItsHeading) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    unit->SetMoveDirection({0, -1});
    Steps(100);
    const glm::vec3 forward = unit->Forward();
    EXPECT_NEAR(forward.x, 0, 0.01f);
    EXPECT_NEAR(forward.y, -1, 0.01f);
    EXPECT_NEAR(unit->Body()->angularVelocity(), 0, 0.5f) << "the turn settles";
}

TEST_F(UnitMovementTest, ATinyDirectionIsIgnoredAndTheOldOneStays) {
    Unit* unit = MakeUnit("unit");
    unit->SetMoveDirection({0, 2});
    // Normalised, this would become (1, 0), so the check below can tell an ignored call from an
    // accepted one.
    unit->SetMoveDirection({0.0001f, 0});
    EXPECT_EQ(unit->MoveDirection(), glm::vec2(0, 1));
}

TEST_F(UnitMovementTest, AUnitWithoutADirectionOnlySlowsDown) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    unit->Body()->SetVelocity({4, 0});
    Steps(1);
    // The wanted velocity is zero here: 4 + (0 - 4) * 0.2 = 3.2.
    EXPECT_NEAR(unit->Body()->velocity().x, 3.2f, 1e-4f);
}

TEST_F(UnitMovementTest, AMoveTargetIsFollowedAtTheLeadersSpeed) {
    Crowd* red = AddBotCrowd("red");
    Unit* leader = Fill(*red, 1, glm::vec2(20, 0));
    // Differs from the 5 a unit has by default, so a member reaching 8 must have taken it from the
    // leader.
    leader->SetMoveSpeed(8);
    Unit* member = MakeUnit("member", glm::vec2(0));
    red->Add(member);
    member->MoveTarget = &leader->gameObject();
    Steps(30);
    EXPECT_NEAR(member->Body()->velocity().x, 8, 0.1f) << "members move at their leader's speed";
    Steps(200);
    EXPECT_LT(glm::length(member->Position() - leader->Position()), 1.5f);
    // A dead target is ignored: the unit keeps its last direction.
    Engine::GameObject::Destroy(&leader->gameObject());
    Steps(1);
    const glm::vec2 direction = member->MoveDirection();
    Steps(5);
    EXPECT_EQ(member->MoveDirection(), direction);
}

TEST_F(UnitMovementTest, AMovePushIsAddedOnceAtTheNextStep) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    unit->Move({0, 3});
    unit->Move({0, 1});
    Steps(1);
    // The pushes add up, 3 + 1 = 4, and arrive undamped; damping them in the same step would leave
    // 3.2.
    EXPECT_NEAR(unit->Body()->velocity().y, 4, 1e-4f);
    Steps(1);
    // Only damping acts now, 4 * 0.8 = 3.2; a push applied again would give 7.2.
    EXPECT_NEAR(unit->Body()->velocity().y, 3.2f, 1e-4f);
}

TEST_F(UnitMovementTest, ADisabledUnitNeitherMovesNorTouchesAndSaysSo) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    std::vector<bool> announced;
    // The callback writes to the vector by reference, so the vector is declared first and outlives
    // the connection.
    const Brimlark::ScopedConnection listening = unit->OnEnabled.AddListener([&](bool on) { announced.push_back(on); });
    unit->SetMoveDirection({1, 0});
    unit->SetEnabled(false);
    for (auto* collider : unit->Colliders()) EXPECT_FALSE(collider->enabled());
    Steps(10);
    EXPECT_EQ(unit->Body()->velocity(), glm::vec2(0));
    unit->SetEnabled(true);
    for (auto* collider : unit->Colliders()) EXPECT_TRUE(collider->enabled()) << "neutral: both discs";
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    EXPECT_EQ(unit->Colliders().size(), 2u);

    // In a crowd the trigger disc, by which only a neutral unit is collected, leaves the simulation.
    Crowd* crowd = AddBotCrowd("crowd");
    crowd->SetMaster(unit);
    for (auto* collider : unit->Colliders()) EXPECT_EQ(collider->enabled(), !collider->isTrigger());
    unit->SetEnabled(false);
    for (auto* collider : unit->Colliders()) EXPECT_FALSE(collider->enabled());
    // Enabling must respect crowd membership: switching every collider on would bring the trigger
    // disc back for a crowd unit.
    unit->SetEnabled(true);
    for (auto* collider : unit->Colliders()) EXPECT_EQ(collider->enabled(), !collider->isTrigger());
    crowd->Remove(unit);
    for (auto* collider : unit->Colliders()) EXPECT_TRUE(collider->enabled()) << "neutral again: both discs";
}

TEST_F(UnitMovementTest, PositionTeleportsAtOnce) {
    Unit* unit = MakeUnit("unit", glm::vec2(0));
    unit->SetPosition({7, -3});
    EXPECT_EQ(unit->Position(), glm::vec2(7, -3));
    // No step runs in between, so the transform must be written by SetPosition itself.
    EXPECT_EQ(unit->transform().position(), glm::vec3(7, -3, 0));
}

}  // namespace
