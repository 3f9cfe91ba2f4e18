#pragma once
// What the tests that drive the real scenes frame by frame share: headless frames of 1/60 s, waiting for a condition
// with a limit, and the screen on top.
#include "engine/core/runtime.h"
#include "ui/screen_controller.h"

namespace TestSupport {

struct SceneSteps {
    static constexpr float kFrame = 1.0f / 60;
    /// Frames any one wait may take before the test gives up on it.
    static constexpr int kWaitFrames = 60 * 150;

    /// The open screen of type T, or nullptr.
    template <class T>
    static T* Current() {
        return UI::ScreenController::CurrentOfType<T>();
    }
    /// Frames until `done` (at most kWaitFrames); false when it never came.
    template <class Done>
    static bool RunUntil(Done done) {
        for (int i = 0; i < kWaitFrames; ++i) {
            if (done()) return true;
            Engine::Runtime::Frame(kFrame);
        }
        return done();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(kFrame);
    }
};

}  // namespace TestSupport
