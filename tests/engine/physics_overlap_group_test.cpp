// Overlap groups: a trigger makes no contact with a collider of its own non-zero overlap group, while two solid
// colliders of one group still touch; a change at run time shows from the next step.
#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using namespace Engine;

namespace {

constexpr int kUnit = TestSupport::TestLayers::kUnit;

class PhysicsOverlapGroupTest : public TestSupport::PhysicsTest {};

TEST_F(PhysicsOverlapGroupTest, ASharedGroupSilencesPairsWithATriggerOnly) {
    struct Case {
        const char* what;
        bool triggerA, triggerB;
        int groupA, groupB;
        int touching;
    };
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
    ASSERT_EQ(Physics2D::TouchingContactCount(), 1);
    trigger->SetOverlapGroup(-7);
    solid->SetOverlapGroup(-7);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0);
    solid->SetOverlapGroup(-8);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    trigger->SetOverlapGroup(-40000);
    EXPECT_EQ(trigger->overlapGroup(), -32768) << "clamped to 16 bits like collision groups";
}

}  // namespace
