#include "match/display_initializer.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace Utils {

int DisplayInitializer::SleepTime() const {
    if (sleepMode != SleepMode::Custom) return static_cast<int>(sleepMode);
    // A negative custom value would read as one of the special time-outs.
    return std::max(0, customSleepTimeout);
}

void DisplayInitializer::Validate() { customSleepTimeout = std::max(0, customSleepTimeout); }

void DisplayInitializer::OnEnable() {
    Engine::Screen::SetSleepTimeout(SleepTime());
    Engine::Screen::SetTargetFrameRate(static_cast<int>(frameRate));
}

}  // namespace Utils
