#pragma once
// SightZone: keeps the box of a trigger Collider3D on its object round the gameplay camera's line of sight to the
// leader, every physics step: from the camera to a few units short of the leader, a little wider than the line, from
// the ground up to the camera's height. With the camera's fixed heading the line runs along one axis of the box; a
// turning camera's diagonal line gets the box round it (the box stays aligned with the world's axes).
//
//   object->AddComponent<Engine::Collider3D>()->isTrigger = true;
//   object->AddComponent<Transparency>()->m_Mat = glass;
//   object->AddComponent<Gameplay::SightZone>();
#include "engine/core/component.h"

namespace Gameplay {

class SightZone : public Engine::Component {
public:
    /// Width of the box across the line (world units, typically 3).
    float width = 3;
    /// How far short of the leader the box ends (world units, typically 4): what stands beside the leader stays.
    float shortOfLeader = 4;

    /// Places the box (without a camera target it shrinks to nothing at the camera).
    void FixedUpdate() override;
};

/// Builds the match's sight zone ("SightZone") under `parent`: the trigger box, the see-through fader with an unlit
/// white at alpha 0.35, and the follower. The scene calls it once, after the camera.
void CreateSightZone(Engine::Transform* parent = nullptr);

}  // namespace Gameplay
