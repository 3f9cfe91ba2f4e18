// Tilt steering: the acceleration's x and y (plus the holding tilt) times the sensitivity, clamped by the getter.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "input/input_provider_gyroscope.h"
#include "input_fixture.h"

namespace {

using TestSupport::ExpectVec;

// Plays accelerometer readings through the input feed and checks the provider's raw direction
// beside its clamped one. SetUp makes the provider after the base fixture has installed the
// controller, so it becomes current by being created. Feel carries one reading through the start
// of a frame and then a physics step, the order in which the provider gets to see it.
class GyroscopeTest : public TestSupport::InputTest {
protected:
    void Feel(glm::vec3 g) {
        Engine::InputFeed::Acceleration(g);
        Engine::Input::BeginFrame();
        gyro->FixedUpdate();
    }
    void SetUp() override {
        InputTest::SetUp();
        gyro = Make<InputWrapper::InputProviderGyroscope>();
    }
    InputWrapper::InputProviderGyroscope* gyro = nullptr;
};

TEST_F(GyroscopeTest, TiltGivesTheDirection) {
    struct Case {
        const char* name;
        glm::vec3 g;
        glm::vec2 raw;
        glm::vec2 clamped;
    } cases[] = {
        {"flat on a table", {0, 0, -1}, {0, 2}, {0, 1}},
        {"held at the usual tilt", {0, -0.1f, -1}, {0, 0}, {0, 0}},
        {"a twentieth of g sideways is full deflection", {0.05f, -0.1f, -1}, {1, 0}, {1, 0}},
        {"a little to the left", {-0.01f, -0.1f, -1}, {-0.2f, 0}, {-0.2f, 0}},
    };
    // Raw is (x, y + 0.1) times 20: flat on a table gives (0, 0.1) * 20 = (0, 2), which the getter
    // shortens to (0, 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Feel(c.g);
        ExpectVec(gyro->direction, c.raw);
        ExpectVec(gyro->Direction(), c.clamped);
    }
}

TEST_F(GyroscopeTest, ADeviceWithoutAnAccelerometerDoesNotSteer) {
    Engine::InputFeed::Acceleration({0, 0, 0}, false);
    Engine::Input::BeginFrame();
    // Starting from a non-zero direction makes the reset visible; from zero, a provider that did
    // nothing would pass too.
    gyro->direction = {1, 0};
    gyro->FixedUpdate();
    ExpectVec(gyro->Direction(), {0, 0});
}

TEST_F(GyroscopeTest, BeingCurrentRunsTheSensorAtThePhysicsRateInPortrait) {
    EXPECT_TRUE(controller->IsUsing(gyro));
    EXPECT_TRUE(Engine::Input::gyroscopeEnabled());
    EXPECT_FLOAT_EQ(Engine::Input::gyroscopeUpdateInterval(), Engine::Time::fixedDeltaTime());
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);

    // Disabling undoes what becoming current switched on, and the controller is left without a
    // provider.
    gyro->SetEnabled(false);
    EXPECT_FALSE(Engine::Input::gyroscopeEnabled());
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::AutoRotation);
    EXPECT_EQ(controller->directionProvider(), nullptr);
}

}  // namespace
