/*
 * Keeps the game clock in one shared TimeState; nothing here advances it, and State() hands it out
 * by reference for that. During a physics step deltaTime() and time() switch to the fixed-step
 * values.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace Engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
// Subtracts in double before narrowing, so precision holds in long sessions.
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().sceneLoadTime); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
// Set the fixed step first: the floor is the fixed step at the time of this call.
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(State().fixedDeltaTime, seconds); }
long Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace Engine
