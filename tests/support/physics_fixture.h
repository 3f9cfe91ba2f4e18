#pragma once
// A clean engine with the 2D physics world hooked into the runtime and a game-like layer table for each test, and a few
// builders for bodies and colliders.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

namespace TestSupport {

/// A layer table of the shape games use, for the engine's own physics tests: obstacles, units, units that pass
/// through obstacles, and pick-ups that touch units only.
namespace TestLayers {
inline constexpr int kDefault = 0;
inline constexpr int kUnit = 1;
inline constexpr int kUnitNoclip = 2;
inline constexpr int kBonus = 3;
inline Engine::LayerSettings Settings() {
    Engine::LayerSettings settings;
    settings.names[kUnit] = "Unit";
    settings.names[kUnitNoclip] = "UnitNoclip";
    settings.names[kBonus] = "Bonus";
    settings.Ignore(kUnitNoclip, kDefault);
    settings.Ignore(kBonus, kDefault);
    settings.Ignore(kBonus, kBonus);
    return settings;
}
}  // namespace TestLayers

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Physics2D::ConfigureLayers(TestLayers::Settings());
        Engine::Physics2D::Install();
    }

    /// Runs one frame of exactly one physics step (0.02 s).
    static void Step() { Engine::Runtime::Frame(0.02f); }

    /// An object at (x, y) on a layer.
    static Engine::GameObject* MakeObject(const std::string& name, glm::vec2 at, int layer = 0) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->transform().SetPosition(glm::vec3(at, 0));
        object->SetLayer(layer);
        return object;
    }
    /// A dynamic circle of radius 0.5 (a unit's body).
    static Engine::GameObject* MakeBall(const std::string& name, glm::vec2 at, int layer = 0, bool trigger = false) {
        Engine::GameObject* object = MakeObject(name, at, layer);
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(trigger);
        return object;
    }
    /// A static box (a building) or a static trigger box.
    static Engine::GameObject* MakeBox(const std::string& name, glm::vec2 at, glm::vec2 size, int layer = 0,
                                       bool trigger = false) {
        Engine::GameObject* object = MakeObject(name, at, layer);
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }
};

}  // namespace TestSupport
