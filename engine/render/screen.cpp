/*
 * Static accessors over the screen settings held in the current engine state, so each run has its
 * own. Setters only store values; nothing here touches a window.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/render/screen_state.h"

namespace Engine {

namespace {
ScreenState& State() { return *CurrentEngineState().screen; }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so 0 x 0 becomes 1 x 1 and an aspect ratio never divides by
    // zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
// Replaces the whole state, origin and frame rate included.
void Screen::ResetToHeadless() { State() = ScreenState{}; }
int Screen::originX() { return State().originX; }
int Screen::originY() { return State().originY; }
void Screen::SetOrigin(int x, int y) {
    State().originX = std::max(0, x);
    State().originY = std::max(0, y);
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
// Stored unclamped, because the negative SleepTimeout values carry meaning.
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
int Screen::targetFrameRate() { return State().targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

}  // namespace Engine
