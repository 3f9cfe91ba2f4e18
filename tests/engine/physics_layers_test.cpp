// Named layers, the collision matrix, refiltering when a layer or the matrix changes at run time, collision groups.
#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using namespace Engine;

namespace {

// The contact tests place balls and boxes with the fixture's helpers, run Step(), and judge the
// filter by its effect: a touching count or how far a ball got. Layers, matrix entries and groups
// are changed between steps, and the count is read only after a further step. The matrix is static
// state of Physics2D, so Physics2D::Reset() brings back the game's own matrix after a test has
// altered it. Two balls 0.9 apart overlap by 0.1, as their radius is 0.5.
constexpr int kDefault = TestSupport::TestLayers::kDefault;
constexpr int kUnit = TestSupport::TestLayers::kUnit;
constexpr int kNoclip = TestSupport::TestLayers::kUnitNoclip;
constexpr int kBonus = TestSupport::TestLayers::kBonus;

class PhysicsLayersTest : public TestSupport::PhysicsTest {};

TEST_F(PhysicsLayersTest, NamesMapToFixedIndicesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Unit"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("UnitNoclip"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Bonus"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(LayerMask::LayerToName(2), "UnitNoclip");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Index 31 is in range but has no name, while 32 is out of range; both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask({"Unit", "UnitNoclip"}), 0b110u);
    // An unknown name adds no bit, so only bit 3 of "Bonus" is left, and the miss is logged.
    EXPECT_EQ(LayerMask::GetMask({"Bonus", "Nothing"}), 0b1000u);
    EXPECT_TRUE(Logged("no layer is named 'Nothing'"));
}

TEST_F(PhysicsLayersTest, TheGameMatrixLetsNoclipUnitsThroughObstacles) {
    struct Case {
        int a, b;
        bool collide;
    };
    // Four layers make ten unordered pairs, the four with themselves included, and each has one
    // row here.
    const Case cases[] = {
        {kUnit, kDefault, true},  {kNoclip, kDefault, false}, {kUnit, kUnit, true},    {kUnit, kNoclip, true},
        {kNoclip, kNoclip, true}, {kUnit, kBonus, true},      {kNoclip, kBonus, true}, {kBonus, kDefault, false},
        {kBonus, kBonus, false},  {kDefault, kDefault, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.collide) << c.a << " x " << c.b;
        EXPECT_EQ(!Physics2D::GetIgnoreLayerCollision(c.b, c.a), c.collide) << "symmetric: " << c.b << " x " << c.a;
    }
    // The mask holds a bit for each layer that collides, so this agrees with the noclip and
    // default row above.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(kNoclip) & LayerMask::OfLayer(kDefault), 0u);
}

TEST_F(PhysicsLayersTest, NoclipUnitWalksThroughAWallThatStopsAUnit) {
    GameObject* walker = MakeBall("walker", {0, 0}, kUnit);
    GameObject* ghost = MakeBall("ghost", {0, 5}, kNoclip);
    // The wall spans x 2.5 to 3.5 and y -2.5 to 7.5, so it crosses both lanes, y = 0 and y = 5.
    MakeBox("wall", {3, 2.5f}, {1, 10}, kDefault);
    for (int i = 0; i < 50; ++i) {
        // The speed is set again before each step, so the walker keeps pressing on the wall
        // instead of stopping after the first hit.
        walker->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
        ghost->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
        Step();
    }
    EXPECT_LT(walker->transform().position().x, 2.0f);
    EXPECT_GT(ghost->transform().position().x, 4.5f);
}

TEST_F(PhysicsLayersTest, ChangingALayerAtRunTimeRefiltersItsContacts) {
    GameObject* unit = MakeBall("unit", {0.99f, 0}, kUnit);
    MakeBox("wall", {2, 0}, {1, 1}, kDefault);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    // Nothing is moved in this test, so the counts 1, 0, 1 come from the layer alone.
    unit->SetLayer(kNoclip);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0) << "the contact ends in the next step";
    unit->SetLayer(kUnit);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1) << "and a new one begins";
}

TEST_F(PhysicsLayersTest, IgnoringALayerPairAtRunTimeRefiltersAndResetRestoresTheMatrix) {
    MakeBall("a", {0, 0}, kUnit);
    MakeBall("b", {0.9f, 0}, kUnit);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    Physics2D::IgnoreLayerCollision(kUnit, kUnit);
    // The matrix reads back at once; the contact count is looked at only after the next step.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kUnit, kUnit));
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0);
    Physics2D::IgnoreLayerCollision(kUnit, kUnit, false);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);

    Physics2D::IgnoreLayerCollision(kUnit, kDefault);
    Physics2D::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kUnit, kDefault));
    Physics2D::IgnoreLayerCollision(kUnit, 32);
    EXPECT_TRUE(Logged("layers must be 0..31"));
}

TEST_F(PhysicsLayersTest, CollisionGroupsOverrideTheLayers) {
    struct Case {
        const char* what;
        int groupA, groupB;
        int layerA, layerB;
        int touching;
    };
    // An equal non-zero group decides by its sign, before the layers are asked: 3 and 3 touch
    // although noclip and default do not collide. Unequal groups such as -1 and -2, or a 0, fall
    // back to the matrix.
    const Case cases[] = {
        {"same negative group never touches", -1, -1, kUnit, kUnit, 0},
        {"different negative groups leave it to the layers", -1, -2, kUnit, kUnit, 1},
        {"a negative and no group leave it to the layers", -1, 0, kUnit, kUnit, 1},
        {"same positive group always touches", 3, 3, kNoclip, kDefault, 1},
        {"no group leaves it to the layers", 0, 0, kNoclip, kDefault, 0},
    };
    for (const Case& c : cases) {
        Physics2D::Reset();
        GameObject* a = MakeBall("a", {0, 0}, c.layerA);
        GameObject* b = MakeBall("b", {0.9f, 0}, c.layerB);
        a->GetComponent<CircleCollider2D>()->SetCollisionGroup(c.groupA);
        b->GetComponent<CircleCollider2D>()->SetCollisionGroup(c.groupB);
        Step();
        EXPECT_EQ(Physics2D::TouchingContactCount(), c.touching) << c.what;
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        Step();
    }
}

TEST_F(PhysicsLayersTest, JoiningAGroupAtRunTimeEndsTheContact) {
    GameObject* a = MakeBall("a", {0, 0}, kUnit);
    GameObject* b = MakeBall("b", {0.9f, 0}, kUnit);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    a->GetComponent<CircleCollider2D>()->SetCollisionGroup(-7);
    b->GetComponent<CircleCollider2D>()->SetCollisionGroup(-7);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0);
    // Now -7 meets 0, the groups differ, and the matrix lets two units touch again.
    b->GetComponent<CircleCollider2D>()->SetCollisionGroup(0);
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    // Wrapping to 16 bits would turn 100000 into -31072, and the sign change would make "always
    // touches" into "never touches"; clamping keeps the sign.
    a->GetComponent<CircleCollider2D>()->SetCollisionGroup(100000);
    EXPECT_EQ(a->GetComponent<CircleCollider2D>()->collisionGroup(), 32767) << "clamped to Box2D's 16 bits";
}

}  // namespace
