// Rigid bodies and their objects: transform sync both ways, teleports, degrees, forces and mass, inactive objects,
// static colliders that move, the order in which body and colliders are added, and Reset.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "support/physics_fixture.h"

using namespace Engine;

namespace {

class PhysicsBodiesTest : public TestSupport::PhysicsTest {
protected:
    // Turns the local x axis by the object's rotation and measures its angle in the plane;
    // 57.29578 is 180 / pi. A quarter turn gives (0, 1), and atan2(1, 0) = 1.5708 becomes 90.
    // Results lie between -180 and 180, so larger turns wrap around.
    static float ZDegrees(const Transform& t) {
        const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
        return std::atan2(x.y, x.x) * 57.29578f;
    }
};

TEST_F(PhysicsBodiesTest, StepsCopyBodyPositionAndRotationToTheObjectAndKeepZ) {
    GameObject* ball = MakeBall("ball", {1, 2});
    // Physics works in x and y only. A z that is not 0 shows that the copy back to the object
    // leaves depth alone.
    ball->transform().SetPosition({1, 2, 7});
    auto* body = ball->GetComponent<Rigidbody2D>();
    // Without this, damping could slow the spin and the angle after ten steps would not be a plain
    // product of speed and time.
    body->SetAngularDamping(0);
    body->SetVelocity({5, 0});
    body->SetAngularVelocity(90);  // degrees per second
    // Ten steps of 0.02 s make 0.2 s: x goes from 1 to 1 + 5 * 0.2 = 2, and the angle to 90 * 0.2
    // = 18 degrees. That y stays at 2 also shows no gravity acts here.
    for (int i = 0; i < 10; ++i) Step();
    const glm::vec3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_EQ(p.z, 7.0f);
    EXPECT_NEAR(body->rotation(), 18.0f, 1e-3f);
    EXPECT_NEAR(ZDegrees(ball->transform()), 18.0f, 1e-3f);
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    // An exact comparison on purpose: object and body must hold the same numbers, not merely close
    // ones.
    EXPECT_EQ(body->position(), glm::vec2(p));
}

TEST_F(PhysicsBodiesTest, MovingTheTransformTeleportsTheBodyBeforeTheNextStep) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetVelocity({1, 0});
    Step();
    // The move is made on the transform, without telling the body. The next step has to take it
    // over before it integrates: x = 50 + 1 * 0.02 = 50.02. In the other order the body's old
    // place would overwrite the new one.
    ball->transform().SetPosition({50, 50, 0});
    ball->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Step();
    EXPECT_NEAR(body->position().x, 50.02f, 1e-4f) << "the body follows and keeps its velocity";
    EXPECT_NEAR(body->position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(body->rotation(), 90.0f, 1e-3f);
}

TEST_F(PhysicsBodiesTest, SetPositionAndSetRotationTeleportAtOnce) {
    GameObject* ball = MakeBall("ball", {0, 0});
    ball->transform().SetPosition({0, 0, -3});
    auto* body = ball->GetComponent<Rigidbody2D>();
    // Setting the place through the body writes the transform in the same call, with no step
    // between, and keeps the object's z of -3.
    body->SetPosition({4, 5});
    body->SetRotation(-45);
    EXPECT_EQ(ball->transform().position(), glm::vec3(4, 5, -3));
    EXPECT_EQ(body->position(), glm::vec2(4, 5));
    EXPECT_NEAR(ZDegrees(ball->transform()), -45, 1e-3f);
    EXPECT_NEAR(body->rotation(), -45, 1e-3f);
    // Two slots for one expected hit, so a second collider left behind at the new place would show
    // in the count.
    std::array<Collider2D*, 2> found{};
    EXPECT_EQ(Physics2D::OverlapCircle({4, 5}, 0.1f, found), 1) << "queries see the new place before any step";
}

TEST_F(PhysicsBodiesTest, ImpulsesAndForcesFollowTheMass) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetMass(2);
    // An impulse changes the velocity in the call itself, 4 / 2 = 2, whereas a force, the default
    // mode, waits for the next step.
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f) << "impulse / mass";
    body->SetVelocity({0, 0});
    body->AddForce({0, 100});  // over one step of 0.02 s: 100 * 0.02 / 2
    Step();
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-4f);
    // No new force is added before this step. If the old one were still acting, y would grow from
    // 1 to 2.
    Step();
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-4f) << "a force lasts one step";
}

TEST_F(PhysicsBodiesTest, TriggersAddNoMass) {
    GameObject* ball = MakeBall("ball", {0, 0});
    // The second collider shares the ball's body. With radius 3 against 0.5 it has 36 times the
    // area, so if triggers counted toward the mass the velocity would fall far below 1.
    auto* trigger = ball->AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(3);
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f) << "mass stays 1";
}

TEST_F(PhysicsBodiesTest, DampingSlowsABody) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetLinearDamping(5);
    body->SetVelocity({10, 0});
    Step();
    // Damping divides the velocity: 10 / (1 + 0.02 * 5) = 9.09. The simpler 10 * (1 - 0.1) = 9
    // would miss by much more than the tolerance.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1 + 0.02f * 5), 1e-3f);
}

TEST_F(PhysicsBodiesTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({1, 0});
    // Reaching 0.5 in 0.02 s takes the pace of 25 units per second, yet the velocity still reads
    // (1, 0) afterwards. The body's own velocity is not added in that step, or x would be 0.52.
    body->MovePosition({0.5f, 0.3f});
    EXPECT_EQ(body->position(), glm::vec2(0, 0)) << "not before the step";
    Step();
    EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body->position().y, 0.3f, 1e-4f);
    EXPECT_EQ(body->velocity(), glm::vec2(1, 0));
    // The move is used up by one step. From here the kept velocity carries on: 0.5 + 1 * 0.02 =
    // 0.52.
    Step();
    EXPECT_NEAR(body->position().x, 0.52f, 1e-4f);
}

TEST_F(PhysicsBodiesTest, KinematicBodiesPushDynamicOnesAndStaticOnesDoNotMove) {
    GameObject* pusher = MakeBall("pusher", {0, 0});
    pusher->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // Balls have radius 0.5 and touch at a distance of 1, so the pusher first crosses a gap of
    // 0.05 and then shoves.
    GameObject* pushed = MakeBall("pushed", {1.05f, 0});
    GameObject* post = MakeBall("post", {0, 5});
    post->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // A static body has to ignore this velocity, which would otherwise carry the post 5 units
    // along in 25 steps.
    post->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    for (int i = 0; i < 25; ++i) {
        pusher->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-3f);
    // The pusher travels 4 * 0.02 * 25 = 2 units regardless of what it hits. A ball that was not
    // pushed would still be at 1.05.
    EXPECT_GT(pushed->transform().position().x, 2.5f);
    EXPECT_EQ(post->transform().position(), glm::vec3(0, 5, 0));
}

TEST_F(PhysicsBodiesTest, AnInactiveObjectsBodyLeavesTheSimulationAndReturnsWhereTheObjectIs) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetVelocity({5, 0});
    ball->SetActive(false);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 0, 0)) << "no movement while inactive";
    std::array<Collider2D*, 2> found{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, found), 0);
    // Moved while its body is out of the simulation. Activation must put the body where the object
    // is now, before any step, and not where it was when it left.
    ball->transform().SetPosition({10, 0, 0});
    ball->SetActive(true);
    EXPECT_EQ(body->position(), glm::vec2(10, 0));
    Step();
    // The velocity set before deactivation is still there: 10 + 5 * 0.02 = 10.1.
    EXPECT_NEAR(ball->transform().position().x, 10.1f, 1e-4f) << "and it keeps its velocity";
}

TEST_F(PhysicsBodiesTest, DisablingTheRigidbodyTakesTheBodyOut) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->SetVelocity({5, 0});
    // Only the component is switched off; the object stays active. Position and velocity survive
    // this too, so one step after enabling the ball is at 0.1.
    body->SetEnabled(false);
    Step();
    EXPECT_EQ(ball->transform().position().x, 0.0f);
    body->SetEnabled(true);
    Step();
    EXPECT_NEAR(ball->transform().position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsBodiesTest, AStaticColliderFollowsItsObject) {
    // A pick-up without a rigid body is moved to a new spawn point between steps.
    GameObject* bonus = MakeBox("bonus", {0, 0}, {1, 1}, 0, /*trigger*/ true);
    GameObject* ball = MakeBall("ball", {20, 0});
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 0);
    // The box now covers x from 19.5 to 20.5 and y from 0 to 1, over the ball at (20, 0). Nothing
    // but the transform is changed, so the step itself has to notice that a collider without a
    // rigid body has moved.
    bonus->transform().SetPosition({20, 0.5f, 0});
    Step();
    EXPECT_EQ(Physics2D::TouchingContactCount(), 1);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());
    // A collider without a rigid body reports none, even though it takes part in contacts.
    EXPECT_EQ(bonus->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsBodiesTest, ACircleWithAnOffsetTurnsWithItsBody) {
    GameObject* ball = MakeBall("ball", {0, 0});
    auto* circle = ball->GetComponent<CircleCollider2D>();
    circle->SetOffset({2, 0});
    // A quarter turn carries the offset (2, 0) to (0, 2). The points are tested without a step, so
    // the shape has to turn with the call. The old place is about 2.83 away from the new centre,
    // well outside the circle.
    ball->GetComponent<Rigidbody2D>()->SetRotation(90);
    EXPECT_TRUE(circle->OverlapPoint({0, 2}));
    EXPECT_FALSE(circle->OverlapPoint({2, 0}));
}

TEST_F(PhysicsBodiesTest, CollidersAttachToARigidbodyAddedAfterThemAndGoStaticWhenItGoes) {
    GameObject* object = MakeObject("late", {0, 0});
    auto* circle = object->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    // The circle was there first as a static collider. Adding the body moves it over within
    // AddComponent, before a step is run.
    auto* body = object->AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle->attachedRigidbody(), body);
    body->SetVelocity({5, 0});
    Step();
    EXPECT_NEAR(object->transform().position().x, 0.1f, 1e-4f);
    // This destroys the component alone; the object and its circle stay. The circle has to survive
    // the loss of its body and become static where the object stands.
    GameObject::Destroy(body);
    Step();  // the body goes at the end of this frame
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    EXPECT_TRUE(circle->OverlapPoint({0.1f, 0}));
    // Read after the body is gone, so the later exact comparison covers only the static phase.
    const float x = object->transform().position().x;
    Step();
    EXPECT_EQ(object->transform().position().x, x) << "static now";
}

TEST_F(PhysicsBodiesTest, ACollidersObjectActivatedLaterGetsItsBodyThen) {
    GameObject* parent = MakeObject("parent", {0, 0});
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetPosition({3, 0, 0});
    // Adding the collider before the rigid body is the harder order: activation must not leave a
    // separate static body for the circle next to the one for the rigid body. A count of 1 rules
    // that out.
    child->AddComponent<CircleCollider2D>();
    child->AddComponent<Rigidbody2D>();
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::BodyCount(), 1) << "one body, with the collider on it";
    EXPECT_EQ(child->GetComponent<CircleCollider2D>()->attachedRigidbody(), child->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsBodiesTest, ResetRebuildsLiveComponentsAndRuntimeResetEmptiesTheWorld) {
    GameObject* ball = MakeBall("ball", {0, 0});
    MakeBox("wall", {5, 0}, {1, 1});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    Step();
    // Rebuilds the physics world while the objects live on. The ball's body and the wall's static
    // one are made again, 2 in all, and the velocity of 3 carries over.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    Step();
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 3.0f, 1e-4f);
    // Two steps of 3 * 0.02, one on each side of the reset: 0.06 + 0.06 = 0.12. A rebuild that
    // lost the position would give 0.06.
    EXPECT_NEAR(ball->transform().position().x, 0.12f, 1e-4f);
    // This reset removes the objects as well, so no components are left to make bodies from.
    Runtime::Reset();
    EXPECT_EQ(Physics2D::BodyCount(), 0);
}

}  // namespace
