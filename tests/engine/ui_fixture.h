#pragma once
// A canvas on an object of a clean engine, laid out for a portrait 1080 x 1920 screen unless a test says otherwise,
// and helpers that press the pointer on it the way the window's events would.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace UiTest {

class CanvasTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Engine::GameObject::Create("UI")->AddComponent<Engine::UI::Canvas>();
        Layout();
    }
    /// Lays the canvas out for a screen of `pixels`.
    void Layout(glm::vec2 pixels = {1080, 1920}) {
        screen = pixels;
        canvas->Layout(pixels);
    }
    /// One pointer event at a screen position (pixels from the bottom left); whether the canvas took it.
    bool Pointer(Engine::PointerPhase phase, glm::vec2 at, int id = 0) {
        return canvas->RoutePointer({phase, id, at, {0, 0}});
    }
    /// A press and a release at one spot.
    bool Click(glm::vec2 at, int id = 0) {
        const bool taken = Pointer(Engine::PointerPhase::Down, at, id);
        Pointer(Engine::PointerPhase::Up, at, id);
        return taken;
    }
    Engine::UI::Canvas* canvas = nullptr;
    glm::vec2 screen{1080, 1920};
};

}  // namespace UiTest
