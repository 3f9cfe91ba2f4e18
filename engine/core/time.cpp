/*
 * Reads and sets the clock values held in the current engine state; nothing here advances them.
 * deltaTime() and time() switch to the physics step's values while inFixedStep is set, so the same
 * game code can run in either phase. Each setter checks its argument before it assigns.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/contract.h"
#include "engine/core/engine_state.h"

namespace Engine {

TimeState& Time::State() { return *CurrentEngineState().time; }

float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The clocks are stored as doubles and narrowed only on return: past 65536 seconds a float moves
// in steps of about 0.008 s.
float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
// Uses the frame clock even inside a physics step, unlike time().
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().sceneLoadTime); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    CROWD_EXPECT(std::isfinite(scale) && scale >= 0,
                 "Time::SetTimeScale: the scale must be finite and 0 or more (0 pauses the game); the time scale stays "
                 "as it was");
    State().timeScale = scale;
}
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    CROWD_EXPECT(std::isfinite(seconds) && seconds >= kMinimumFixedDeltaTime,
                 "Time::SetFixedDeltaTime: a physics step must be finite and at least 0.0001 s; the step stays as it "
                 "was");
    State().fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    // NaN fails this comparison as well. With a step of 0.02 a cap of 0.01 fails, so lower the
    // step first.
    CROWD_EXPECT(seconds >= State().fixedDeltaTime,
                 "Time::SetMaximumDeltaTime: the cap of a frame must be at least one physics step "
                 "(Time::fixedDeltaTime()); the cap stays as it was");
    State().maximumDeltaTime = seconds;
}
long Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace Engine
