#pragma once
// The physical make-up of a unit, shared by the unit templates, the tests and the benchmarks: a dynamic body that
// does not turn from contacts, a solid disc that keeps units apart and stops them at obstacles, and a larger trigger
// disc by whose overlaps with crowd units' solid discs a neutral unit is collected (the unit keeps it in the simulation
// only while it is neutral, match/unit.cpp). The object goes on the Unit layer.
#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Gameplay::Units {

class Unit;

struct UnitBodySettings {
    /// Radius of the solid disc, world units (typically 0.5).
    float radius = 0.5f;
    /// Radius of the trigger disc by which a neutral unit is collected, world units (0 for none; typically 0.9). It
    /// meets a crowd unit's solid disc, so with the usual radii a crowd's unit collects a neutral unit whose centre
    /// comes within 1.4.
    float triggerRadius = 0.9f;
    /// Body mass, kilograms.
    float mass = 1;
};

/// Adds the body, its colliders and the Unit to an object (in that order, so the Unit captures them) and puts the
/// object on the Unit layer. Returns the Unit.
Unit* AddUnitBody(Engine::GameObject& object, const UnitBodySettings& settings = {});

/// A new object named `name` at (x, y, 0) under `parent` (nullptr: a scene root) carrying AddUnitBody.
Unit* CreateUnitObject(const std::string& name, glm::vec2 position, const UnitBodySettings& settings = {},
                       Engine::Transform* parent = nullptr);

}  // namespace Gameplay::Units
