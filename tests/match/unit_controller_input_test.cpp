// The local leader's controller: the input direction becomes MoveDirection relative to the camera, so that pushing
// right walks toward the screen's right and pushing up walks up the screen.
#include <memory>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "input/input_controller.h"
#include "match/unit.h"
#include "match/unit_controller_input.h"
#include "support/engine_fixture.h"

namespace {

using Gameplay::Units::Unit;
using Gameplay::Units::UnitControllerInput;

// Each test gets one leader carrying a Unit and its controller, and no camera until it makes one.
// Most tests feed the axes through Push and read the result from the unit's MoveDirection.
class UnitControllerInputTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A new input controller for each test, installed before the leader's controller is made.
        InputWrapper::InputController::SetInstance(std::make_unique<InputWrapper::InputController>());
        Engine::GameObject* leader = Engine::GameObject::Create("Unit(Local)");
        unit = leader->AddComponent<Unit>();
        controller = leader->AddComponent<UnitControllerInput>();
    }

    /// A camera 10 units behind the origin looking along `heading` (on the plane) and 45 degrees down onto it, with
    /// the world's up (-z) toward the top of the picture.
    static Engine::Camera* MakeCamera(glm::vec2 heading, bool main = true) {
        const glm::vec3 flat(glm::normalize(heading), 0);
        // Equal parts of heading and +z give the 45 degree tilt. For heading (0, 1), forward is
        // (0, 0.707, 0.707) and up is (0, 0.707, -0.707).
        const glm::vec3 forward = glm::normalize(flat + glm::vec3(0, 0, 1));
        const glm::vec3 up = glm::normalize(flat - glm::vec3(0, 0, 1));
        // The operand order matters: up x forward gives (1, 0, 0) for heading (0, 1) and (0, -1,
        // 0) for heading (1, 0). Swapping them would mirror the picture and make the matrix below
        // no rotation, which quat_cast needs.
        const glm::vec3 right = glm::cross(up, forward);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        if (main) object->SetTag("MainCamera");
        object->transform().SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
        // Backing off along forward keeps the origin in the middle of the picture.
        object->transform().SetPosition(-forward * 10.0f);
        return object->AddComponent<Engine::Camera>();
    }
    // Calls FixedUpdate directly, so the result can be read at once without running a frame.
    void Push(glm::vec2 stick) {
        Engine::InputFeed::SetAxis("Horizontal", stick.x);
        Engine::InputFeed::SetAxis("Vertical", stick.y);
        controller->FixedUpdate();
    }

    // Both components belong to the leader's game object; the fixture only points at them.
    Unit* unit = nullptr;
    UnitControllerInput* controller = nullptr;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
}

TEST_F(UnitControllerInputTest, TheStickIsTurnedByTheCamerasHeading) {
    struct Case {
        const char* name;
        glm::vec2 heading, stick, expected;
    } cases[] = {
        {"camera along +y, stick up", {0, 1}, {0, 1}, {0, 1}},
        {"camera along +y, stick right", {0, 1}, {1, 0}, {1, 0}},
        {"camera along +y, stick left", {0, 1}, {-1, 0}, {-1, 0}},
        {"camera along +x, stick up", {1, 0}, {0, 1}, {1, 0}},
        {"camera along +x, stick right", {1, 0}, {1, 0}, {0, -1}},
        {"camera along -y, stick up", {0, -1}, {0, 1}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Camera* camera = MakeCamera(c.heading);
        // Set by hand, so these cases do not depend on how the controller finds a camera.
        controller->camera = Engine::Ref<Engine::Camera>(camera);
        Push(c.stick);
        ExpectVec(unit->MoveDirection(), c.expected);
        camera->gameObject().SetActive(false);
    }
}

TEST_F(UnitControllerInputTest, PushingRightOrUpMovesTheLeaderRightOrUpOnTheScreen) {
    // The slanted heading has unit length and lies on neither axis, so swapped or negated
    // components show up; stick right should walk along (0.8, 0.6) there.
    for (const glm::vec2 heading : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-0.6f, 0.8f)}) {
        SCOPED_TRACE(heading.x);
        Engine::Camera* camera = MakeCamera(heading);
        controller->camera = Engine::Ref<Engine::Camera>(camera);
        const glm::vec3 here = camera->WorldToViewportPoint({0, 0, 0});
        Push({1, 0});
        const glm::vec2 r = unit->MoveDirection();
        // The leader is not moved: the direction, taken as a point one unit from the origin, is
        // projected and compared with where the origin shows.
        const glm::vec3 right = camera->WorldToViewportPoint({r.x, r.y, 0});
        EXPECT_GT(right.x, here.x + 0.01f);
        EXPECT_NEAR(right.y, here.y, 0.02f);
        Push({0, 1});
        const glm::vec2 u = unit->MoveDirection();
        const glm::vec3 up = camera->WorldToViewportPoint({u.x, u.y, 0});
        EXPECT_GT(up.y, here.y + 0.01f);
        EXPECT_NEAR(up.x, here.x, 1e-3f);
        camera->gameObject().SetActive(false);
    }
}

TEST_F(UnitControllerInputTest, NoInputKeepsTheLastHeading) {
    MakeCamera({0, 1});
    // A half push still gives a direction of length 1: the stick's strength does not scale it.
    Push({0.5f, 0});
    ExpectVec(unit->MoveDirection(), {1, 0});
    Push({0, 0});
    ExpectVec(unit->MoveDirection(), {1, 0});
}

TEST_F(UnitControllerInputTest, WithoutAnyCameraTheHeadingIsLeftAlone) {
    // Differs from what a right push would give under the cameras used here, so an overwritten
    // heading would be noticed.
    unit->SetMoveDirection({0, -1});
    Push({1, 0});
    ExpectVec(unit->MoveDirection(), {0, -1});
    EXPECT_FALSE(controller->camera);
}

TEST_F(UnitControllerInputTest, TheMainCameraIsPreferredElseTheFirstCamera) {
    // The two cameras face different ways, so stick up also tells which one steers: (1, 0) for
    // this one, (0, 1) for the main one.
    Engine::Camera* side = MakeCamera({1, 0}, /*main=*/false);
    Push({0, 1});
    EXPECT_EQ(controller->camera.Get(), side) << "no main camera: the first one";
    ExpectVec(unit->MoveDirection(), {1, 0});

    // Once found, the camera is kept; it is looked up again only when it is gone.
    Engine::Camera* main = MakeCamera({0, 1});
    Push({0, 1});
    EXPECT_EQ(controller->camera.Get(), side);
    Engine::GameObject::Destroy(&side->gameObject());
    // Running a frame lets the destruction take effect before the next push looks for a camera.
    Engine::Runtime::Frame(1.0f / 60);
    Push({0, 1});
    EXPECT_EQ(controller->camera.Get(), main);
    ExpectVec(unit->MoveDirection(), {0, 1});
}

// No Push here: the frame itself has to run the controller's FixedUpdate, and 0.02 s is long
// enough for a physics step.
TEST_F(UnitControllerInputTest, ItSteersEveryPhysicsStep) {
    MakeCamera({0, 1});
    Engine::InputFeed::SetAxis("Horizontal", -1);
    Engine::Runtime::Frame(0.02f);
    ExpectVec(unit->MoveDirection(), {-1, 0});
}

}  // namespace
