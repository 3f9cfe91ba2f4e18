#pragma once
// A clean engine and game (Engine::EngineContext::Reset with the game's resets registered) with a fresh InputController
// asset (three provider slots, no stored index) and a 1000 x 2000 screen (the shorter side is 1000 pixels).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/render/screen.h"
#include "input/input_controller.h"
#include "input/input_direction_provider.h"
#include "support/engine_fixture.h"

namespace TestSupport {

/// A provider whose direction the test sets.
class TestProvider : public InputWrapper::InputDirectionProvider {};

class InputTest : public EngineTest {
protected:
    using InputController = InputWrapper::InputController;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1000, 2000);
        Engine::PlayerPrefs::DeleteKey(InputController::directionProviderIndexKey);
        auto asset = std::make_unique<InputController>();
        asset->directionProviderPrefabs = {"Test/A", "Test/B", "Test/C"};
        controller = asset.get();
        InputController::SetInstance(std::move(asset));
    }

    /// A new active object carrying a component of type T.
    template <class T>
    static T* Make(const std::string& name = "provider") {
        return Engine::GameObject::Create(name)->AddComponent<T>();
    }
    /// A component of type T whose fields are set by `configure` before its creation hook runs.
    template <class T, class Configure>
    static T* MakeConfigured(Configure configure, const std::string& name = "provider") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        configure(*component);
        object->SetActive(true);
        return component;
    }

    InputController* controller = nullptr;
};

inline void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace TestSupport
