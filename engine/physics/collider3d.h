#pragma once
// 3D volumes for trigger zones off the play plane: a box or a sphere on an object, in world space. Every physics step,
// after the 2D world's step, each enabled trigger volume is tested against every other enabled volume; a pair that
// starts to overlap sends OnTriggerEnter3D, one that stops OnTriggerExit3D, to every component of both objects. A
// volume that is disabled or destroyed while overlapping leaves without an exit event, so nothing is ever called on a
// dead object.
//
//   auto* zone = object->AddComponent<Engine::Collider3D>();
//   zone->isTrigger = true;
//   zone->size = {4, 40, 30};  // a box round the line of sight
//
// Boxes stay aligned with the world's axes (the object's rotation is not applied); the city's buildings are.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {

class Collider3D : public Component {
public:
    enum class Shape : uint8_t { Box, Sphere };

    Shape shape = Shape::Box;
    /// Centre of the volume in the object's local space (world units before the object's scale).
    glm::vec3 center{0};
    /// Box: full width, depth and height (world units before the object's scale), each >= 0.
    glm::vec3 size{1};
    /// Sphere: radius (world units before the largest component of the object's scale), >= 0.
    float radius = 0.5f;
    /// A trigger looks for the volumes that overlap it; two volumes that are not triggers never meet.
    bool isTrigger = false;

    /// World centre and half extents of the box (for a sphere: of the box round it).
    glm::vec3 WorldCenter() const;
    glm::vec3 WorldHalfExtents() const;
    /// World radius of a sphere (0 for a box).
    float WorldRadius() const;
    /// True when the two volumes share a point (touching counts).
    bool Overlaps(const Collider3D& other) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// The pass over the trigger volumes, run by the physics step (Physics2D::Install hooks it in). The volumes and their
/// overlaps belong to the run (the engine state): a new run starts with none.
class Physics3D {
public:
    /// Finds the overlaps of every trigger and sends the enter and exit events of what changed since the last step.
    static void Step();
    /// The enabled volumes, in the order they were enabled.
    static const std::vector<Collider3D*>& Volumes();
};

}  // namespace Engine
