// Contacts between units: members of a crowd still push each other apart, but the only trigger discs are the neutral
// units', and they overlap crowd units alone: none inside a crowd, none between two crowds, none between two neutral
// units. A unit's colliders name it for the contact handlers of other units.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/collider2d.h"
#include "match_fixture.h"

namespace {

class CrowdContactsTest : public TestSupport::MatchTest {};

TEST_F(CrowdContactsTest, MembersPushButDoNotOverlapTheirOwnCrowd) {
    Crowd* red = AddBotCrowd("red");
    Crowd* blue = AddBotCrowd("blue");
    Unit* leader = MakeUnit("leader", glm::vec2(0, 0));
    Unit* other = MakeUnit("other", glm::vec2(0.9f, 0));
    Steps(1);
    // No rule acts between two neutral units: they share the neutral overlap group, so only their solids touch.
    EXPECT_EQ(Engine::Physics2D::TouchingContactCount(), 1) << "two neutral units: the solid contact alone";

    red->SetMaster(leader);
    red->Add(other);
    Steps(1);
    EXPECT_EQ(Engine::Physics2D::TouchingContactCount(), 1) << "one crowd: the solid contact alone";

    blue->SetMaster(MakeUnit("blue leader"));
    blue->Add(other);
    Steps(1);
    EXPECT_EQ(Engine::Physics2D::TouchingContactCount(), 1) << "two crowds: the solids touch, no trigger overlaps";

    blue->Remove(other);
    Steps(1);
    EXPECT_EQ(Engine::Physics2D::TouchingContactCount(), 2) << "a crowd's unit and a neutral one: the solids, and the "
                                                               "neutral unit's trigger over the crowd unit's solid";

    red->Add(other);
    other->SetPosition(leader->Position() + glm::vec2(0.3f, 0));
    Steps(10);
    EXPECT_GT(glm::distance(leader->Position(), other->Position()), 0.95f) << "members still push each other apart";
}

TEST_F(CrowdContactsTest, AUnitsCollidersNameItAndAreQuietInsideItsGroupUntilItGoes) {
    Unit* unit = MakeUnit("unit", glm::vec2(0, 0));
    ASSERT_FALSE(unit->Colliders().empty());
    for (Engine::Collider2D* collider : unit->Colliders()) {
        EXPECT_EQ(collider->owner(), unit);
        EXPECT_TRUE(collider->quietStaysInOverlapGroup()) << "a unit does nothing with its own crowd's members";
    }
    const std::vector<Engine::Collider2D*> colliders = unit->Colliders();
    Engine::GameObject::Destroy(unit);  // the unit alone: its colliders stay
    Steps(1);
    for (Engine::Collider2D* collider : colliders) EXPECT_EQ(collider->owner(), nullptr) << "no dangling owner";
}

}  // namespace
