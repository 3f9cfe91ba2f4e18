/*
 * Feeds the player's steering to the unit on each physics step, turning it from screen axes to
 * world axes with the camera's right and forward vectors. The camera found is kept until its
 * reference goes empty.
 */
#include "match/unit_controller_input.h"

#include "engine/core/game_object.h"
#include "input/input_controller.h"
#include "match/unit.h"

namespace Gameplay::Units {

void UnitControllerInput::FixedUpdate() {
    Unit* unit = GetUnit();
    if (!unit) return;
    if (!camera) {
        Engine::Camera* found = Engine::Camera::main();
        if (!found && !Engine::Camera::allCameras().empty()) found = Engine::Camera::allCameras().front();
        if (!found) return;
        camera = Engine::Ref<Engine::Camera>(found);
    }
    const InputWrapper::InputController* input = InputWrapper::InputController::Instance();
    if (!input) return;
    const glm::vec2 d = input->Direction();
    const Engine::Transform& view = camera->transform();
    // With the camera's right along world x, input (1, 0) gives (1, 0, 0).
    const glm::vec3 w = view.right() * d.x + view.forward() * d.y;
    // The unit keeps only the direction and ignores a vector too short to have one.
    unit->SetMoveDirection(glm::vec2(w.x, w.y));
}

}  // namespace Gameplay::Units
