/*
 * Assembles a unit's physics on a game object, from the body through its discs to the Unit
 * component. CreateUnitObject only makes and places a new object, then hands it to AddUnitBody, so
 * both routes give the same unit.
 */
#include "match/unit_body.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "match/layers.h"
#include "match/unit.h"

namespace Gameplay::Units {

Unit* AddUnitBody(Engine::GameObject& object, const UnitBodySettings& settings) {
    object.SetLayer(Layers::Unit);
    auto* body = object.AddComponent<Engine::Rigidbody2D>();
    body->SetMass(settings.mass);
    // The unit turns itself toward its heading; contacts do not spin it.
    body->SetFreezeRotation(true);
    auto* solid = object.AddComponent<Engine::CircleCollider2D>();
    solid->SetRadius(settings.radius);
    solid->SetFriction(0);
    // Zero or a negative radius leaves the unit with its solid disc alone.
    if (settings.triggerRadius > 0) {
        auto* trigger = object.AddComponent<Engine::CircleCollider2D>();
        trigger->SetRadius(settings.triggerRadius);
        trigger->SetIsTrigger(true);
    }
    return object.AddComponent<Unit>();
}

Unit* CreateUnitObject(const std::string& name, glm::vec2 position, const UnitBodySettings& settings,
                       Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    // Placed before the components go on, so they are added to an object already at its position.
    object->transform().SetPosition(glm::vec3(position, 0));
    return AddUnitBody(*object, settings);
}

}  // namespace Gameplay::Units
