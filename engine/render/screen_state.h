#pragma once
// The screen's size, orientation and frame rate, a member of the engine state (engine/core/engine_state.h). Only
// screen.cpp and the engine state see it.
#include "engine/render/screen.h"

namespace Engine {

struct ScreenState {
    int width = Screen::kHeadlessWidth;
    int height = Screen::kHeadlessHeight;
    int originX = 0, originY = 0;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = -1;
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    bool operator==(const ScreenState&) const = default;
};

}  // namespace Engine
