/*
 * Keeps one process-wide set of display values behind static getters and setters; nothing here
 * talks to a window or device. Sizes and origins are clamped as they come in, so a reader such as
 * a UI layout can count on a screen of at least 1 x 1 pixels. The other settings are stored as
 * given.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace Engine {

namespace {
struct ScreenState {
    int width = Screen::kHeadlessWidth;
    int height = Screen::kHeadlessHeight;
    int originX = 0, originY = 0;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = -1;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
// Built on the first call, so code that runs during static initialisation can already read the
// screen.
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::ResetToHeadless() { State() = ScreenState{}; }
int Screen::originX() { return State().originX; }
int Screen::originY() { return State().originY; }
void Screen::SetOrigin(int x, int y) {
    // A negative offset becomes 0: SetOrigin(-5, 40) stores (0, 40).
    State().originX = std::max(0, x);
    State().originY = std::max(0, y);
}
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
int Screen::targetFrameRate() { return State().targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

}  // namespace Engine
