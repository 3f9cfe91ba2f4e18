#pragma once
// GameplayCamera: the perspective camera of the match. It trails behind the local leader, turns smoothly toward the
// leader's heading, looks ahead and down onto the play plane, and widens its field of view as the local crowd grows,
// so that a crowd holding a larger share of all units sees more of the map. It is the main camera (tag "MainCamera")
// that the input controller and the HUD marks use.
//
//   camera->Init(*units);  // step 8 of the scene initialisation: follow units->LocalPlayerUnit()
//
// The view direction is not normalised: its x, y are the heading (of unit length once the leader has moved for a
// while) and its z the downward tilt (up is -z), which follows TargetHeight = field of view in degrees ÷ 100. A wider
// view therefore also looks more steeply down.
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "foundation/singleton_behaviour.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Gameplay {

namespace Units {
class Unit;
class UnitsController;
}  // namespace Units

/// Critically damped follow of `goal` over the smooth time `smoothTime` (seconds, > 0) for a frame of `deltaTime`
/// seconds, with the velocity state `velocity` (updated) and no speed limit. A result that would pass the goal is the
/// goal, with the velocity zeroed. A zero frame time leaves the value where it is.
float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float deltaTime);
/// The same for a point: a result that lies beyond the goal, seen from `current`, is the goal with zero velocity.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

class GameplayCamera : public Brimlark::SingletonBehaviour<GameplayCamera> {
public:
    /// Smoothing times and turning rates at or below this count as "off".
    static constexpr float kOff = 0.000001f;

    /// z component toward which the view direction moves. Set before the camera is created (typically 0.3); from the
    /// first followed frame on it is the field of view in degrees ÷ 100.
    float TargetHeight = 0.3f;
    /// The point the camera aims at, relative to the leader in the camera's own frame on the plane (world units): x
    /// toward the camera's right, y along its heading, z the world's z (negative is up). (0, 0, 0) is the leader
    /// itself. Taken in the camera's frame, not the leader's, so the aim does not swing when the leader turns.
    glm::vec3 targetOffsetLocal{0};
    /// Visible extent (world units) at the initial distance: 2 × initialDistance × tan(field of view ÷ 2), computed
    /// when the camera is created.
    float InitialDimension = 0;
    /// Factor on InitialDimension when the local crowd holds all units (default 5).
    float finalDemensionRatio = 5;
    /// Distance behind the aim point along the view direction with a crowd share of 0 (world units, default 100).
    float initialDistance = 100;
    /// Distance with a crowd share of 1 (world units, default 100).
    float finalDistance = 100;
    /// Smoothing time of position, tilt and extent in seconds (default 0.1); at most kOff snaps every frame.
    float movementDamp = 0.1f;
    /// Rate per second at which the heading follows the leader's movement direction (default 10); at most kOff keeps
    /// the heading.
    float rotationSpeed = 10;

    /// The stored setting (engine preferences, int) that chooses a camera turning with the crowd: 1 on, 0 or absent
    /// off.
    static constexpr const char* TurningKey = "GameplayCamera_Turning";
    /// True when the stored setting asks for the turning camera.
    static bool TurningChosen();
    /// State of the position smoothing (world units per second).
    glm::vec3 positionVelocity{0};
    /// State of the extent smoothing (world units per second).
    float dimensionVelocity = 0;
    /// View direction: x, y the heading, z the downward tilt. Computed when created from the camera's placement.
    glm::vec3 direction{0};
    /// Current visible extent (world units); computed when created.
    float dimension = 0;

    bool Destroyable() const override { return true; }

    /// The camera this component drives: the one on its own object, found when created (nullptr when there is none).
    Engine::Camera* Camera() const { return _camera.Get(); }
    void SetCamera(Engine::Camera* camera);
    /// The followed leader, or nullptr; nothing moves without one. The first frame after the target changes puts the
    /// camera at its goal and extent at once instead of smoothing toward them.
    Units::Unit* Target() const { return _target.Get(); }
    void SetTarget(Units::Unit* target);

    /// Step 8 of the scene initialisation: follows the local player's leader of `units` and counts the crowd's share
    /// among its units from then on.
    void Init(Units::UnitsController& units);

    /// The local crowd's share of all units, 0..1: the target's crowd size ÷ the number of units of the match. 0
    /// without a target, without a crowd, or while no unit is counted (no units controller, or an empty list).
    float CrowdShare() const;
    /// The point the camera aims at: the target's position plus targetOffsetLocal in the camera's frame. The origin
    /// without a target.
    glm::vec3 AimPoint() const;

    /// Registers the instance, finds the camera, computes the initial extent and takes the heading from the placement.
    void Awake() override;
    /// Follows the target after all movement of the frame: heading, tilt, distance, position, extent, field of view
    /// and orientation.
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Units::Unit> _target;
    Engine::Ref<Units::UnitsController> _units;
    bool _snapToTarget = false;  ///< the next followed frame jumps to the goal (a new target)
};

/// The match camera's authored values (what CreateGameplayCamera puts in place).
struct GameplayCameraLook {
    /// Starting vertical field of view, degrees. With the distance below the view settles at about 54 degrees and
    /// looks down at about 28 degrees: a lone leader stands some 30 px tall on a 540 x 960 window.
    static constexpr float fieldOfView = 60;
    /// Distance behind the aim point along the view direction, world units, at every crowd share (the view widens by
    /// its field of view alone).
    static constexpr float distance = 45;
    /// Aim offset in the camera's frame (world units): a little ahead of the leader, so it stands a bit below the
    /// middle of the picture with more of the street ahead in view, well above the lower part where the thumb steers.
    static constexpr glm::vec3 aimOffset{0, 3, 0};
    /// Turning rate (per second) of the camera that turns with the crowd: holding the stick to one side swings the
    /// view by about 30 degrees a second, slow enough to keep aiming.
    static constexpr float gentleTurningRate = 0.5f;
};

/// Builds the match's camera object ("GameplayCamera", tagged "MainCamera") under `parent`: a camera with a vertical
/// field of view of `fieldOfView` degrees placed GameplayCameraLook::distance behind the origin looking along +y with
/// the matching tilt, the gameplay camera with TargetHeight = fieldOfView ÷ 100, the look's distance and aim offset,
/// a heading that stays put unless the stored setting asks for the gently turning camera, and the obstacle fader on
/// the Default layer with a see-through white. The scene calls it once.
GameplayCamera* CreateGameplayCamera(Engine::Transform* parent = nullptr,
                                     float fieldOfView = GameplayCameraLook::fieldOfView);

}  // namespace Gameplay
