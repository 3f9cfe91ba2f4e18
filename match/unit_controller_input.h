#pragma once
// UnitControllerInput: the local player's controller on the local leader. Every physics step it turns the player's
// steering direction (InputWrapper::InputController) into the leader's MoveDirection, relative to the camera: pushing
// right walks toward the screen's right, pushing up walks away from the camera.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "match/unit_controller.h"

namespace Gameplay::Units {

class UnitControllerInput : public UnitController {
public:
    /// The camera the direction is taken relative to: the main camera (the gameplay camera), else the first enabled
    /// camera; looked up again whenever it is none.
    Engine::Ref<Engine::Camera> camera;

    /// d = the input direction; sets MoveDirection to the plane part of camera right × d.x + camera forward × d.y.
    /// Does nothing without a camera or an input controller; a zero direction leaves the last heading in force.
    void FixedUpdate() override;
};

}  // namespace Gameplay::Units
