#include "match/gameplay_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "match/gameplay_camera_obstacles.h"
#include "match/layers.h"
#include "match/unit.h"
#include "match/units_controller.h"

namespace Gameplay {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

/// The spring step shared by both follows: returns the new value and updates the velocity.
template <class T>
T SpringStep(const T& current, const T& goal, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = current - goal;
    const T k = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * k) * e;
    return goal + (change + k) * e;
}

}  // namespace

float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float deltaTime) {
    const float result = SpringStep(current, goal, velocity, smoothTime, deltaTime);
    if ((goal - current > 0) == (result > goal)) {
        velocity = 0;
        return goal;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& goal, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    const glm::vec3 result = SpringStep(current, goal, velocity, smoothTime, deltaTime);
    if (glm::dot(goal - current, result - goal) > 0) {
        velocity = glm::vec3(0);
        return goal;
    }
    return result;
}

void GameplayCamera::SetCamera(Engine::Camera* camera) { _camera = Engine::Ref<Engine::Camera>(camera); }

void GameplayCamera::SetTarget(Units::Unit* target) {
    if (target != _target.Get()) _snapToTarget = true;
    _target = Engine::Ref<Units::Unit>(target);
}

void GameplayCamera::Init(Units::UnitsController& units) {
    _units = Engine::Ref<Units::UnitsController>(&units);
    SetTarget(units.LocalPlayerUnit());
}

float GameplayCamera::CrowdShare() const {
    const Units::Unit* target = Target();
    if (!target) return 0;
    const Units::UnitsController* units = _units.Get();
    if (!units && Units::UnitsController::IsInstanced()) units = Units::UnitsController::Instance();
    const size_t all = units ? units->Units().size() : 0;
    // Without a population there is nothing to hold a share of; dividing would give infinity or NaN.
    if (all == 0) return 0;
    return static_cast<float>(target->CrowdSize()) / static_cast<float>(all);
}

void GameplayCamera::Awake() {
    if (!SingletonAwake()) return;
    SetCamera(gameObject().GetComponent<Engine::Camera>());
    if (Engine::Camera* camera = Camera()) {
        InitialDimension = dimension = 2 * initialDistance * std::tan(camera->fieldOfView * kDegToRad * 0.5f);
    } else {
        Engine::Log::Error("GameplayCamera: '" + gameObject().name() + "' has no camera; the view will not widen.");
    }
    // The heading is the placement's look on the plane as a unit vector, so the tilt is TargetHeight from the start
    // (a camera that never turns would otherwise keep the shortened heading of its tilted placement for good).
    const glm::vec3 forward = transform().forward();
    const glm::vec2 flat(forward.x, forward.y);
    const glm::vec2 heading = glm::dot(flat, flat) > kOff ? glm::normalize(flat) : glm::vec2(0, 1);
    direction = glm::vec3(heading, TargetHeight);
}

glm::vec3 GameplayCamera::AimPoint() const {
    const Units::Unit* target = Target();
    if (!target) return glm::vec3(0);
    glm::vec2 forward(direction.x, direction.y);
    forward = glm::dot(forward, forward) > kOff ? glm::normalize(forward) : glm::vec2(0, 1);
    const glm::vec2 right(forward.y, -forward.x);  // the camera's right on the plane (up is -z)
    const glm::vec2 along = right * targetOffsetLocal.x + forward * targetOffsetLocal.y;
    return target->transform().position() + glm::vec3(along, targetOffsetLocal.z);
}

bool GameplayCamera::TurningChosen() { return Engine::PlayerPrefs::GetInt(TurningKey, 0) != 0; }

void GameplayCamera::LateUpdate() {
    Units::Unit* target = Target();
    if (!target) return;
    const float dt = Engine::Time::deltaTime();
    const bool damped = movementDamp > kOff;

    // Heading: the x-y part of the direction closes on the leader's movement direction; a standing leader keeps it.
    const glm::vec2 move = target->MoveDirection();
    if (rotationSpeed > kOff && glm::dot(move, move) > kOff) {
        const float t = dt * rotationSpeed;
        const glm::vec2 heading(direction.x, direction.y);
        const glm::vec2 turned = heading + (glm::normalize(move) - heading) * t;
        direction.x = turned.x;
        direction.y = turned.y;
    }

    // Tilt.
    if (damped)
        direction.z += (TargetHeight - direction.z) * (dt / movementDamp);
    else
        direction.z = TargetHeight;

    // Distance and position behind the aim point.
    const float share = CrowdShare();
    const float distance = initialDistance + (finalDistance - initialDistance) * share;
    Engine::Transform& self = transform();
    const Engine::Transform& leader = target->transform();
    const glm::vec3 goal = AimPoint() - direction * distance;
    // A new target is joined at once: there is nothing to glide from, and a glide across the map from the camera's
    // placement would show the match's first moments without the leader.
    const bool glide = damped && !_snapToTarget;
    if (!glide) positionVelocity = glm::vec3(0);
    self.SetPosition(glide ? SmoothDamp(self.position(), goal, positionVelocity, movementDamp, dt) : goal);
    const float r = glm::length(self.position() - leader.position());

    // Visible extent and the field of view that shows it at the leader's distance.
    const float wanted = InitialDimension + (InitialDimension * finalDemensionRatio - InitialDimension) * share;
    if (!glide) dimensionVelocity = 0;
    dimension = glide ? SmoothDamp(dimension, wanted, dimensionVelocity, movementDamp, dt) : wanted;
    _snapToTarget = false;
    if (Engine::Camera* camera = Camera(); camera && r > kOff) {
        camera->fieldOfView = 2 * std::atan(dimension / (2 * r)) * kRadToDeg;
        TargetHeight = camera->fieldOfView / 100;
    }

    self.SetRotation(Engine::LookRotation(direction, glm::vec3(0, 0, -1)));
}

GameplayCamera* CreateGameplayCamera(Engine::Transform* parent, float fieldOfView) {
    Engine::GameObject* object = Engine::GameObject::Create("GameplayCamera", parent);
    object->SetActive(false);  // the fields below are in place before the components wake
    object->SetTag("MainCamera");
    const float tilt = fieldOfView / 100;
    const glm::vec3 look = glm::normalize(glm::vec3(0, 1, tilt));
    object->transform().SetPosition(-look * GameplayCameraLook::distance);
    object->transform().SetRotation(Engine::LookRotation(look, glm::vec3(0, 0, -1)));

    auto* camera = object->AddComponent<Engine::Camera>();
    camera->fieldOfView = fieldOfView;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 1000;

    auto* gameplayCamera = object->AddComponent<GameplayCamera>();
    gameplayCamera->TargetHeight = tilt;
    gameplayCamera->initialDistance = gameplayCamera->finalDistance = GameplayCameraLook::distance;
    gameplayCamera->targetOffsetLocal = GameplayCameraLook::aimOffset;
    // The view keeps the heading it starts with, looking into the city, so steering is relative to the screen.
    gameplayCamera->rotationSpeed = GameplayCamera::TurningChosen() ? GameplayCameraLook::gentleTurningRate : 0;

    auto* obstacles = object->AddComponent<GameplayCameraObstacles>();
    obstacles->obstaclesMask = Units::Layers::DefaultMask;
    obstacles->transparentMaterial = Engine::Material::Create("Obstacle (Transparent)", {1, 1, 1, 0.35f}, true);

    object->SetActive(true);
    return gameplayCamera;
}

}  // namespace Gameplay
