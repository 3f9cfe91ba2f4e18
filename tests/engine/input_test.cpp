// The headless input manager fed through InputFeed: axes from keys and the stick, buttons and the back key with
// their one-frame edges, pointer events with deltas, and sensors reported absent until a reading arrives.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class InputTest : public TestSupport::EngineTest {
protected:
    // The base SetUp runs first, and only then is the headless main loop put in. A test here that
    // overrides SetUp again has to keep both steps in that order.
    void SetUp() override {
        EngineTest::SetUp();
        MainLoop::InstallHeadless();
    }
    // Runs one frame of 1/60 s. Keys, sticks and pointer events given to InputFeed show up in
    // Input only after such a frame, and the ramp figures in the tests below, such as 3 / 60 =
    // 0.05, depend on this length.
    static void Frame() { Runtime::Frame(1.0f / 60); }
};

// An axis set through SetAxis can be read without a frame in between, unlike a key. It hides the
// keys of that axis until ClearAxis, but the key state underneath goes on being tracked.
TEST_F(InputTest, SetAxisHoldsAtOnceAndOverridesKeys) {
    InputFeed::SetAxis("Horizontal", 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.4f);
    InputFeed::Key(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    InputFeed::SetAxis("Vertical", 7);  // clamped
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The left arrow has been down since before the earlier frame, so once the override is gone
    // the raw axis is -1 at once, with no new key event and no new frame.
    InputFeed::ClearAxis("Horizontal");
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // An axis name nobody defined reads as 0 rather than failing.
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

// GetAxisRaw jumps straight to the sign of the key, while GetAxis moves toward it at 3 per second
// and falls back at the same rate after release.
TEST_F(InputTest, KeyAxesRampAndSnapOnReversal) {
    struct Case {
        KeyCode key;
        const char* axis;
        float sign;
    };
    for (const Case c : {Case{KeyCode::RightArrow, "Horizontal", 1}, Case{KeyCode::A, "Horizontal", -1},
                         Case{KeyCode::W, "Vertical", 1}, Case{KeyCode::DownArrow, "Vertical", -1}}) {
        // The cases share axes, and each one ends with its axis still near 0.95, so the next needs
        // a reset to start its ramp from 0.
        Input::Reset();
        InputFeed::Key(c.key, true);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.sign);
        EXPECT_NEAR(Input::GetAxis(c.axis), c.sign * 3.0f / 60, 1e-4f);  // 3 per second
        // Half a second at 3 per second would add 1.5, more than the whole range, so this also
        // proves that the ramp stops at 1 or -1.
        Runtime::Advance(0.5f);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.sign);
        InputFeed::Key(c.key, false);
        Frame();
        // One frame after release the axis has dropped by 0.05, from 1 to 0.95 in size; it does
        // not fall to 0 at once.
        EXPECT_NEAR(Input::GetAxis(c.axis), c.sign * (1 - 3.0f / 60), 1e-4f);
    }
    Input::Reset();
    InputFeed::Key(KeyCode::D, true);
    Runtime::Advance(0.5f);
    InputFeed::Key(KeyCode::D, false);
    // Release and opposite press fall into the same frame, with the axis still at 1. Ramping down
    // from there would give 0.95; the expected -0.05 shows that a reversal drops the old value
    // first and then takes one frame's step.
    InputFeed::Key(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60, 1e-4f);  // through zero at once, then ramping
}

TEST_F(InputTest, StickHasADeadZoneAndWinsWhenStronger) {
    InputFeed::Stick({0.1f, -0.1f});
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // Outside the dead zone the value is rescaled, not passed through: -0.595 reads as -0.5, which
    // is what a zone of 0.19 gives, (0.595 - 0.19) / (1 - 0.19) = 0.5. Full deflection still
    // reaches 1.
    InputFeed::Stick({1, -0.595f});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-3f);
}

TEST_F(InputTest, ButtonsAndBackKeyHaveOneFrameEdges) {
    InputFeed::Key(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetButton("Attack1"));  // not before the next frame
    Frame();
    EXPECT_TRUE(Input::GetButton("Attack1"));
    EXPECT_TRUE(Input::GetButtonDown("Attack1"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Attack1"));
    // Held and down are separate readings: the down edge is gone in the second frame although the
    // key never moved.
    EXPECT_FALSE(Input::GetButtonDown("Attack1"));
    // A second source holding the same button keeps it held until both let go.
    InputFeed::Button("Attack1", true);
    InputFeed::Key(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Attack1"));
    // The key was let go a frame ago without an up edge, because this source still held the
    // button. The up edge belongs to the release of the last holder.
    InputFeed::Button("Attack1", false);
    Frame();
    EXPECT_FALSE(Input::GetButton("Attack1"));
    EXPECT_TRUE(Input::GetButtonUp("Attack1"));

    // A tap between two frames still reads as down for one frame.
    InputFeed::Key(KeyCode::Escape, true);
    // Both events are queued before the frame runs. The edge is kept from the press, while GetKey
    // shows the state after the last event, so the key reads as up in the very frame its press is
    // reported.
    InputFeed::Key(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
}

TEST_F(InputTest, PointerEventsArriveInOrderWithDeltas) {
    // The first event has no earlier position to compare with, so its delta is 0. The drag is
    // measured from the event before it: (130 - 100, 180 - 200) = (30, -20).
    InputFeed::Pointer(PointerPhase::Down, {100, 200});
    InputFeed::Pointer(PointerPhase::Drag, {130, 180});
    Frame();
    auto events = Input::pointerEvents();
    // This one is an ASSERT because the lines after it index the events; going on with fewer than
    // two would read past the end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].delta, glm::vec2(0));
    EXPECT_EQ(events[1].phase, PointerPhase::Drag);
    EXPECT_EQ(events[1].delta, glm::vec2(30, -20));
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(130, 180));
    Frame();
    EXPECT_TRUE(Input::pointerEvents().empty());  // events last one frame
    // The position lies left of the window at x = -5 and is still delivered. Leaving and releasing
    // arrive as two events of one frame, in the order they were fed.
    InputFeed::Pointer(PointerPhase::Exit, {-5, 180});
    InputFeed::Pointer(PointerPhase::Up, {-5, 180});
    InputFeed::Text("ab");
    Frame();
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerPhase::Exit);
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_EQ(Input::inputString(), "ab");
}

TEST_F(InputTest, SensorsAreAbsentUntilReported) {
    Frame();
    EXPECT_FALSE(Input::accelerationAvailable());
    EXPECT_EQ(Input::acceleration(), glm::vec3(0));
    EXPECT_FALSE(Input::gyroscopeAvailable());
    InputFeed::Acceleration({0, 0, -1});
    InputFeed::Gyroscope({0.5f, 0, 0});
    Frame();
    EXPECT_TRUE(Input::accelerationAvailable());
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));
    // The gyroscope reading has arrived but reads as zero until the sensor is enabled. It is kept
    // meanwhile: enabling shows 0.5 at once, without another reading or frame.
    EXPECT_EQ(Input::gyroscopeRotationRate(), glm::vec3(0));  // switched off
    Input::SetGyroscopeEnabled(true);
    EXPECT_EQ(Input::gyroscopeRotationRate(), glm::vec3(0.5f, 0, 0));
    // The second argument withdraws the sensor, so a reading of zero and an absent sensor can be
    // told apart through accelerationAvailable.
    InputFeed::Acceleration({0, 0, 0}, false);
    Frame();
    EXPECT_FALSE(Input::accelerationAvailable());
}

}  // namespace
