// Overlap groups: a trigger makes no contact with a collider of its own non-zero overlap group, while two solid
// colliders of one group still touch; a change at run time shows from the next step. A collider quiet in its group
// hears no stays of solid contacts inside it. A trigger told to reach grouped colliders touches those alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision2d.h"
#include "support/physics_fixture.h"

using namespace Engine;

namespace {

// Overlapping pairs are given their settings, stepped, and judged by the contact count or by the
// callbacks a SolidCounter has heard. The settings act at two points: the group and the reach of a
// trigger decide whether there is a contact at all, while quietness only keeps the stay callbacks
// of an existing solid contact from one collider. The table tests reset the physics before each
// case and destroy both objects after it, so that no pair is carried into the next one.
constexpr int kUnit = TestSupport::TestLayers::kUnit;

class PhysicsOverlapGroupTest : public TestSupport::PhysicsTest {};

/// Counts the solid contact callbacks of its object.
class SolidCounter : public Component {
public:
    // The tallies are never set back, so a test adds a new counter to each new object to start
    // from zero.
    int enters = 0, stays = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

TEST_F(PhysicsOverlapGroupTest, ASharedGroupSilencesPairsWithATriggerOnly) {
    struct Case {
        const char* what;
        bool triggerA, triggerB;
        int groupA, groupB;
        int touching;
    };
    // Silence needs both an equal non-zero group and at least one trigger. The sign does not
    // matter here: 5 and 5 silence a pair just as -3 and -3 do, unlike collision groups, where a
    // shared positive group forces the contact.
    const Case cases[] = {
        {"trigger and solid of one group", true, false, -3, -3, 0},
        {"two triggers of one group", true, true, 5, 5, 0},
        {"two solids of one group still touch", false, false, -3, -3, 1},
        {"trigger and solid of different groups", true, false, -3, -4, 1},
        {"trigger of a group and solid of none", true, false, -3, 0, 1},
        {"no groups at all", true, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Physics2D::Reset();
        GameObject* a = MakeBall("a", {0, 0}, kUnit, c.triggerA);
        // The radii add up to 1.0, so at a distance of 0.9 the balls overlap and only the filter
        // can keep the count at 0.
        GameObject* b = MakeBall("b", {0.9f, 0}, kUnit, c.triggerB);
        a->GetComponent<CircleCollider2D>()->SetOverlapGroup(c.groupA);
        b->GetComponent<CircleCollider2D>()->SetOverlapGroup(c.groupB);
        Step();
        EXPECT_EQ(Physics2D::TouchingContactCount(), c.touching) << c.what;
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        Step();
    }
}

TEST_F(PhysicsOverlapGroupTest, JoiningAndLeavingAGroupEndsAndBeginsTheOverlap) {
    GameObject* a = MakeBall("a", {0, 0}, kUnit, true);
    GameObject* b = MakeBall("b", {0.9f, 0}, kUnit);
    auto* trigger = a->GetComponent<CircleCollider2D>();
    auto* solid = b->GetComponent<CircleCollider2D>();
    Step();
    // Without a contact to begin with, the 0 expected below would prove nothing, so the test stops
    // here if there is none.
    ASSERT_EQ(Physics2D::TouchingContactCount(), 1);
    trigger->SetOverlapGroup(-7);
    solid->SetOverlapGroup(-7);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0);
    // The solid moves to another group rather than to none: -7 and -8 are both non-zero but
    // unequal, and that is enough to overlap.
    solid->SetOverlapGroup(-8);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    // Wrapping would give 25536, a group of the other sign; the value stops at the lowest 16-bit
    // number instead. It is read back without a step.
    trigger->SetOverlapGroup(-40000);
    EXPECT_EQ(trigger->overlapGroup(), -32768) << "clamped to 16 bits like collision groups";
}

TEST_F(PhysicsOverlapGroupTest, AQuietColliderHearsNoStaysInsideItsGroup) {
    struct Case {
        const char* what;
        int groupA, groupB;
        bool quietA;
        bool aHearsStays;
    };
    // Stays are dropped only if the collider is quiet and both groups are equal and non-zero. In
    // the third row 0 equals 0, yet 0 means no group, so the stays are heard.
    const Case cases[] = {
        {"quiet, same group: no stays", -3, -3, true, false},
        {"quiet, another group: stays", -3, -4, true, true},
        {"quiet, both without a group: stays", 0, 0, true, true},
        {"not quiet, same group: stays", -3, -3, false, true},
    };
    for (const Case& c : cases) {
        Physics2D::Reset();
        GameObject* a = MakeBall("a", {0, 0}, kUnit);
        GameObject* b = MakeBall("b", {0.9f, 0}, kUnit);
        auto* colliderA = a->GetComponent<CircleCollider2D>();
        colliderA->SetOverlapGroup(c.groupA);
        // Only a is made quiet, which leaves b as the control that shows stays really took place.
        colliderA->SetQuietStaysInOverlapGroup(c.quietA);
        b->GetComponent<CircleCollider2D>()->SetOverlapGroup(c.groupB);
        // The counters are added before the first step, or they would miss the enter.
        auto* heardA = a->AddComponent<SolidCounter>();
        auto* heardB = b->AddComponent<SolidCounter>();
        // The first step reports the enter; the ones after it leave room for stays.
        for (int i = 0; i < 4; ++i) Step();
        // At x = -5 the balls are far more than 1.0 apart, so the next step ends the contact and
        // reports the exit.
        a->GetComponent<Rigidbody2D>()->SetPosition({-5, 0});
        Step();
        // Enter and exit are expected exactly once in every row, quiet or not, since quietness
        // covers stays alone.
        EXPECT_EQ(heardA->enters, 1) << c.what;
        EXPECT_EQ(heardA->exits, 1) << c.what;
        EXPECT_EQ(heardA->stays > 0, c.aHearsStays) << c.what;
        EXPECT_GT(heardB->stays, 0) << c.what << ": the other side, not quiet, hears its stays";
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        Step();
    }
}

TEST_F(PhysicsOverlapGroupTest, QuietnessFollowsAGroupChangedBetweenSteps) {
    GameObject* a = MakeBall("a", {0, 0}, kUnit);
    GameObject* b = MakeBall("b", {0.9f, 0}, kUnit);
    auto* colliderA = a->GetComponent<CircleCollider2D>();
    auto* colliderB = b->GetComponent<CircleCollider2D>();
    colliderA->SetOverlapGroup(-3);
    colliderA->SetQuietStaysInOverlapGroup(true);
    colliderB->SetOverlapGroup(-3);
    auto* heardA = a->AddComponent<SolidCounter>();
    Step();
    // This second step is the one that would bring a stay if a were not quiet.
    Step();
    ASSERT_EQ(heardA->stays, 0);
    colliderB->SetOverlapGroup(-4);  // b leaves a's group: the same contact goes on, now heard
    Step();
    // One step has run since the change, so one stay is heard; those held back earlier are not
    // delivered late.
    EXPECT_EQ(heardA->stays, 1);
}

TEST_F(PhysicsOverlapGroupTest, ATriggerReachingGroupedCollidersTouchesThemAlone) {
    struct Case {
        const char* what;
        bool triggerB;
        bool groupedOnly;  // a's setting; a is a trigger of group 1
        int groupB;
        bool boxB;  // b is a static box instead of a ball
        int touching;
    };
    // With the reach limited, b needs a non-zero group other than a's 1: -3 touches, while 1 and 0
    // do not. The last two rows lift the limit, and a collider of group 0 touches again.
    const Case cases[] = {
        {"a solid of another group", false, true, -3, false, 1},
        {"a trigger of another group", true, true, -3, false, 1},
        {"a solid of its own group, as ever", false, true, 1, false, 0},
        {"a solid of no group", false, true, 0, false, 0},
        {"a static obstacle", false, true, 0, true, 0},
        {"reaching any collider, a solid of no group", false, false, 0, false, 1},
        {"reaching any collider, an obstacle", false, false, 0, true, 1},
    };
    for (const Case& c : cases) {
        Physics2D::Reset();
        GameObject* a = MakeBall("a", {0, 0}, kUnit, true);
        // The box is 1 wide, so its left side is at 0.4, inside the ball's radius of 0.5.
        GameObject* b = c.boxB ? MakeBox("b", {0.9f, 0}, {1, 1}, kUnit) : MakeBall("b", {0.9f, 0}, kUnit, c.triggerB);
        a->GetComponent<CircleCollider2D>()->SetOverlapGroup(1);
        a->GetComponent<CircleCollider2D>()->SetReachesGroupedOnly(c.groupedOnly);
        // Fetched by the base type, because b has a circle or a box collider depending on the row.
        b->GetComponent<Collider2D>()->SetOverlapGroup(c.groupB);
        Step();
        EXPECT_EQ(Physics2D::TouchingContactCount(), c.touching) << c.what;
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        Step();
    }
}

TEST_F(PhysicsOverlapGroupTest, TheReachAndTheGroupsChangedBetweenStepsShowFromTheNextStep) {
    GameObject* a = MakeBall("a", {0, 0}, kUnit, true);
    GameObject* b = MakeBall("b", {0.9f, 0}, kUnit);
    auto* trigger = a->GetComponent<CircleCollider2D>();
    auto* solid = b->GetComponent<CircleCollider2D>();
    Step();
    ASSERT_EQ(Physics2D::TouchingContactCount(), 1);
    trigger->SetReachesGroupedOnly(true);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0) << "b has no group";
    // The trigger itself has no group in this test, so the reach depends on the group of the other
    // collider only.
    solid->SetOverlapGroup(-3);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1) << "b joined a group";
    solid->SetOverlapGroup(0);
    // Both settings change before one step. With group 0 alone the pair would fall silent, so the
    // contact stays only because the limit is lifted too.
    trigger->SetReachesGroupedOnly(false);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1) << "reaching any collider again";
}

}  // namespace
