// The touch providers' arithmetic: floating stick, forward steering and absolute zone. The screen is 1000 x 2000
// pixels, so one stick unit (the shorter side) is 1000 pixels.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/ui_rectangle.h"
#include "input/input_provider_ui_absolute_center.h"
#include "input/input_provider_ui_absolute_target.h"
#include "input/input_provider_ui_forward_delta.h"
#include "input/input_provider_ui_relative_center.h"
#include "input_fixture.h"

namespace {

using Engine::UI::PointerEventData;
using TestSupport::ExpectVec;

// Hands finger positions in pixels straight to the providers' start, move and stop handlers,
// without the input feed or the dispatcher, and checks the resulting directions. The floating
// stick and forward steering first divide pixels by the screen's shorter side, while the absolute
// zone goes through the canvas's position and scale. A fixture builds its objects anew for a test,
// but the rows of a table share one provider, so what an earlier touch left behind can matter to
// the next row.
Engine::UI::PointerEventData At(float x, float y) { return Engine::UI::PointerEventData{{x, y}, 0}; }

// ---- Floating stick --------------------------------------------------------------------------------------------

class FloatingStickTest : public TestSupport::InputTest {
protected:
    // The radius has to be in place before the creation hook runs, because the centre's rectangle
    // is derived from it.
    void SetUp() override {
        InputTest::SetUp();
        // A radius of 1/8 keeps the distances exact in binary.
        stick = MakeConfigured<InputWrapper::InputProviderUIRelativeCenter>([](auto& s) { s.radius = 0.125f; });
    }
    InputWrapper::InputProviderUIRelativeCenter* stick = nullptr;
};

TEST_F(FloatingStickTest, TheCentresRectangleKeepsAGoldenMarginFromTheSidesAndTheBottom) {
    const float m = 0.125f * 0.618034f;
    ExpectVec(stick->startPositionRect.min, {m, m}, 1e-6f);
    // m is about 0.077, so x may run from 0.077 to 0.923. The huge upper limit leaves the centre
    // practically free toward the top.
    ExpectVec(stick->startPositionRect.max, {1 - m, 1000000}, 1e-6f);
}

struct MoveCase {
    const char* name;
    glm::vec2 finger;        // pixels
    glm::vec2 rawDirection;  // `direction`, unclamped
    glm::vec2 direction;     // Direction()
    glm::vec2 centreAfter;   // stick units
};

TEST_F(FloatingStickTest, DeflectionIsMeasuredFromTheCentreAndTheCentreFollowsBeyondTwoRadii) {
    const MoveCase cases[] = {
        {"zero-length drag", {500, 1000}, {0, 0}, {0, 0}, {0.5f, 1}},
        {"half a radius right", {562.5f, 1000}, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}},
        {"exactly one radius up", {500, 1125}, {0, 1}, {0, 1}, {0.5f, 1}},
        {"exactly two radii left: the centre stays", {250, 1000}, {-2, 0}, {-1, 0}, {0.5f, 1}},
        {"three radii right: the centre is dragged", {875, 1000}, {3, 0}, {1, 0}, {0.625f, 1}},
    };
    // The direction is (finger - centre) / radius: 875 px gives (0.875 - 0.5) / 0.125 = 3. The
    // centre then follows until it is two radii, 0.25, behind: 0.875 - 0.25 = 0.625. At exactly
    // two radii it does not move.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A touch shifts the centre by the direction left from before, so the previous row's
        // result has to be cleared.
        stick->direction = {0, 0};
        stick->OnPointerStart(At(500, 1000));
        ExpectVec(stick->startPosition, {0.5f, 1});
        stick->OnPointerMove(At(c.finger.x, c.finger.y));
        ExpectVec(stick->direction, c.rawDirection);
        ExpectVec(stick->Direction(), c.direction);
        ExpectVec(stick->startPosition, c.centreAfter);
    }
}

TEST_F(FloatingStickTest, ADraggedCentreStaysTwoRadiiBehindTheFinger) {
    stick->OnPointerStart(At(500, 1000));
    stick->OnPointerMove(At(500 + 300, 1000 + 400));  // 0.5 units away along (0.6, 0.8)
    // The finger is at (0.8, 1.4), four radii away; the centre ends 0.25 behind it at (0.65, 1.2).
    ExpectVec(stick->startPosition, glm::vec2(0.8f, 1.4f) - glm::vec2(0.6f, 0.8f) * 0.25f);
    EXPECT_NEAR(glm::length(stick->Direction()), 1, 1e-5f);
    // The next move is measured from the new centre.
    stick->OnPointerMove(At(800 - 75, 1400 - 100));
    // (0.725, 1.3) - (0.65, 1.2) = (0.075, 0.1), and divided by 0.125 that is (0.6, 0.8).
    ExpectVec(stick->direction, glm::vec2(0.6f, 0.8f));
}

TEST_F(FloatingStickTest, LiftingTheFingerKeepsTheDirection) {
    stick->OnPointerStart(At(500, 1000));
    stick->OnPointerMove(At(875, 1000));
    EXPECT_TRUE(stick->pointerHeld);
    // Stop clears the held flag but leaves the raw (3, 0), so the getter still gives (1, 0).
    stick->OnPointerStop();
    EXPECT_FALSE(stick->pointerHeld);
    ExpectVec(stick->Direction(), {1, 0});
    EXPECT_TRUE(controller->IsUsing(stick));
    ExpectVec(controller->Direction(), {1, 0});
}

TEST_F(FloatingStickTest, ANewTouchSetsTheCentreBackSoTheDirectionCarriesOn) {
    stick->direction = {3, 0};  // clamped to (1, 0) by the getter
    stick->OnPointerStart(At(500, 1000));
    // The centre goes back by the clamped direction times 0.618 of the radius, to an x of about
    // 0.423. A move at the same spot would then read (0.5 - 0.423) / 0.125, about 0.62 to the
    // right, instead of dropping to zero.
    ExpectVec(stick->startPosition, {0.5f - 0.125f * 0.618034f, 1});
    ExpectVec(stick->direction, {3, 0});  // the touch itself does not change the direction
    ExpectVec(stick->KnobPosition(), stick->startPosition + glm::vec2(0.125f, 0));
}

TEST_F(FloatingStickTest, TheCentreIsKeptInsideItsRectangle) {
    const float m = 0.125f * 0.618034f;
    stick->OnPointerStart(At(0, 0));
    ExpectVec(stick->startPosition, {m, m});
    stick->OnPointerStart(At(1000, 5000));  // far up is allowed, the right edge is not
    ExpectVec(stick->startPosition, {1 - m, 5});
    // A centre dragged toward the left edge stops at the margin; the direction is still taken before the move.
    stick->OnPointerStart(At(500, 1000));
    // -500 px is -0.5 units, so the direction is (-0.5 - 0.5) / 0.125 = -8. Two radii behind the
    // finger would be x = -0.25, which the rectangle raises to m.
    stick->OnPointerMove(At(-500, 1000));
    ExpectVec(stick->direction, {-8, 0});
    ExpectVec(stick->startPosition, {m, 1});
}

// ---- Forward steering ------------------------------------------------------------------------------------------

class ForwardSteeringTest : public TestSupport::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        steer = Make<InputWrapper::InputProviderUIForwardDelta>();
    }
    InputWrapper::InputProviderUIForwardDelta* steer = nullptr;
};

TEST_F(ForwardSteeringTest, TheTouchAloneLeavesTheDirection) {
    steer->OnPointerStart(At(500, 700));
    // Just the x of the touch is kept, 500 / 1000 = 0.5, because vertical movement does not steer.
    EXPECT_FLOAT_EQ(steer->positionStart, 0.5f);
    ExpectVec(steer->Direction(), {0, 0});
}

// The sideways drag over the radius, limited to -1..1, is multiplied by 120 degrees, and the
// heading is (sin, cos) of that angle, with 0 pointing up. 50 px is 0.05 / 0.1 = 0.5, hence 60
// degrees.
TEST_F(ForwardSteeringTest, ASidewaysDragTurnsTheHeadingUpToTheLargestAngle) {
    const float s120 = std::sin(120 * 0.017453292f), c120 = std::cos(120 * 0.017453292f);
    const float s60 = std::sin(60 * 0.017453292f), c60 = std::cos(60 * 0.017453292f);
    struct Case {
        const char* name;
        glm::vec2 finger;
        glm::vec2 expected;
    } cases[] = {
        {"no drag", {500, 700}, {0, 1}},
        {"vertical drag ignored", {500, 1900}, {0, 1}},
        {"half a radius right", {550, 700}, {s60, c60}},
        {"one radius right", {600, 700}, {s120, c120}},
        {"beyond the radius", {900, 100}, {s120, c120}},
        {"one radius left", {400, 700}, {-s120, c120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steer->OnPointerStart(At(500, 700));
        steer->OnPointerMove(At(c.finger.x, c.finger.y));
        ExpectVec(steer->Direction(), c.expected);
    }
    EXPECT_NEAR(s120, 0.866f, 1e-3f);
    // At 120 degrees the heading is past sideways, so full deflection walks partly back down.
    EXPECT_NEAR(c120, -0.5f, 1e-6f);
}

TEST_F(ForwardSteeringTest, LiftingTheFingerWalksStraightUp) {
    steer->OnPointerStart(At(500, 700));
    steer->OnPointerMove(At(600, 700));
    steer->OnPointerStop();
    ExpectVec(steer->Direction(), {0, 1});
    EXPECT_FALSE(steer->pointerHeld);
}

// ---- Absolute zone ---------------------------------------------------------------------------------------------

// A canvas of scale 2 (500 x 1000 canvas units over the 1000 x 2000 screen), centred on the screen, and a zone of
// 200 x 200 canvas units 200 units below the canvas centre: on screen it covers x 300..700 and y 400..800.
class AbsoluteZoneTest : public TestSupport::InputTest {
protected:
    // Rectangles are given as lower left corner and size, relative to their object. Through the
    // scale of 2 the zone's centre lands at y = 1000 - 200 * 2 = 600 and its half side becomes 200
    // px.
    void SetUp() override {
        InputTest::SetUp();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->transform().SetPosition({500, 1000, 0});
        canvasObject->transform().SetLocalScale({2, 2, 1});
        canvas = canvasObject->AddComponent<Engine::UI::UIRectangle>();
        canvas->isCanvas = true;
        canvas->rect = {{-250, -500}, {500, 1000}};
        Engine::GameObject* zoneObject = Engine::GameObject::Create("Zone", &canvasObject->transform());
        zoneObject->transform().SetLocalPosition({0, -200, 0});
        zone = zoneObject->AddComponent<Engine::UI::UIRectangle>();
        zone->rect = {{-100, -100}, {200, 200}};
    }
    Engine::UI::UIRectangle* canvas = nullptr;
    Engine::UI::UIRectangle* zone = nullptr;
};

TEST_F(AbsoluteZoneTest, TheZonesCornersAndCentreMapToFullAndNoDeflection) {
    // The holder is made as a child of the canvas because the provider looks for an enclosing
    // canvas when it is created.
    Engine::GameObject* holder = Engine::GameObject::Create("Provider", &canvas->transform());
    auto* provider = holder->AddComponent<InputWrapper::InputProviderUIAbsoluteCenter>();
    ASSERT_EQ(provider->canvasTransform.Get(), canvas) << "the enclosing canvas is found on creation";
    provider->directionChangeZone = Engine::Ref<Engine::UI::UIRectangle>(zone);
    struct Case {
        const char* name;
        glm::vec2 finger;
        glm::vec2 raw;
        glm::vec2 clamped;
    } cases[] = {
        {"centre", {500, 600}, {0, 0}, {0, 0}},
        {"lower left", {300, 400}, {-1, -1}, glm::normalize(glm::vec2(-1, -1))},
        {"upper right", {700, 800}, {1, 1}, glm::normalize(glm::vec2(1, 1))},
        {"right edge middle", {700, 600}, {1, 0}, {1, 0}},
        {"outside to the right", {900, 600}, {2, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider->OnPointerStart(At(c.finger.x, c.finger.y));  // the start counts as a move
        // The result is (finger - centre) / half side: (900 - 500) / 200 = 2 outside the zone,
        // which the getter cuts to 1.
        ExpectVec(provider->direction, c.raw);
        ExpectVec(provider->Direction(), c.clamped);
    }
    provider->OnPointerStop();
    ExpectVec(provider->Direction(), {0, 0});
}

TEST_F(AbsoluteZoneTest, TheTargetVariantUsesTheRectanglesItIsGiven) {
    // This object has no canvas above it, so both rectangles have to be assigned before the first
    // move.
    auto* provider = Make<InputWrapper::InputProviderUIAbsoluteTarget>();
    provider->canvasTransform = Engine::Ref<Engine::UI::UIRectangle>(canvas);
    provider->directionChangeZone = Engine::Ref<Engine::UI::UIRectangle>(zone);
    provider->OnPointerMove(At(600, 700));
    ExpectVec(provider->direction, {0.5f, 0.5f});
}

TEST_F(AbsoluteZoneTest, AMissingOrFlatZoneLeavesTheDirectionAndWarnsOnce) {
    auto* provider = Make<InputWrapper::InputProviderUIAbsoluteCenter>();  // not under the canvas
    EXPECT_EQ(provider->canvasTransform.Get(), nullptr);
    // A non-zero value shows that the moves leave the direction alone instead of resetting it.
    provider->direction = {0.25f, 0};
    provider->OnPointerMove(At(500, 600));
    provider->OnPointerMove(At(600, 600));
    ExpectVec(provider->direction, {0.25f, 0});
    int warnings = 0;
    for (const auto& line : logLines) warnings += line.find("has no canvas") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    auto* target = Make<InputWrapper::InputProviderUIAbsoluteTarget>();
    target->canvasTransform = Engine::Ref<Engine::UI::UIRectangle>(canvas);
    target->directionChangeZone = Engine::Ref<Engine::UI::UIRectangle>(zone);
    zone->rect = {{0, -100}, {0, 200}};  // no width: nothing sensible to divide by
    target->OnPointerMove(At(600, 600));
    // Dividing by a width of 0 would give infinity or NaN; the direction stays at its initial zero
    // instead.
    EXPECT_TRUE(std::isfinite(target->direction.x));
    ExpectVec(target->direction, {0, 0});
    EXPECT_TRUE(Logged("has a zone of no area"));
}

}  // namespace
