/*
 * Fits a trigger box to the camera's view line at each physics step, and assembles the object
 * whose Transparency swaps materials on the meshes that enter and leave the box.
 */
#include "match/sight_zone.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider3d.h"
#include "engine/render/material.h"
#include "match/gameplay_camera.h"
#include "match/transparency.h"
#include "match/unit.h"

namespace Gameplay {

void SightZone::FixedUpdate() {
    auto* box = gameObject().GetComponent<Engine::Collider3D>();
    if (!box || !GameplayCamera::IsInstanced()) return;
    const GameplayCamera* camera = GameplayCamera::Instance();
    const glm::vec3 eye = camera->transform().position();
    const Units::Unit* target = camera->Target();
    glm::vec2 from(eye), to(eye);
    if (target) {
        to = glm::vec2(target->transform().position());
        const glm::vec2 line = to - from;
        const float length = glm::length(line);
        // A line of 10 with shortOfLeader 4 is scaled by 0.6; one of 4 or less collapses to the
        // camera's point, which also keeps a zero length out of the division.
        to = length > shortOfLeader ? from + line * ((length - shortOfLeader) / length) : from;
    }
    const float height = std::max(-eye.z, 0.0f);  // up is -z
    transform().SetPosition(glm::vec3((from + to) * 0.5f, -height * 0.5f));
    box->center = glm::vec3(0);
    // The width goes on both axes, so a line of 6 along x gives 9 by 3 rather than a box of no
    // thickness.
    box->size = glm::vec3(glm::abs(to - from) + (target ? width : 0.0f), height);
}

void CreateSightZone(Engine::Transform* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("SightZone", parent);
    // Stays inactive until m_Mat is set, because Transparency::Awake warns when it finds none.
    object->SetActive(false);
    auto* box = object->AddComponent<Engine::Collider3D>();
    box->isTrigger = true;
    box->size = glm::vec3(0);
    auto* fader = object->AddComponent<Transparency>();
    auto glass = Engine::Material::Create("Scenery (Transparent)", {1, 1, 1, 0.35f}, true);
    glass->lit = false;
    fader->m_Mat = std::move(glass);
    object->AddComponent<SightZone>();
    object->SetActive(true);
}

}  // namespace Gameplay
