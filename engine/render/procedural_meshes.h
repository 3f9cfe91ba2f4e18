#pragma once
// Simple meshes of the city, built by code: the ground, box buildings (extruded footprints with flat roofs), street
// quads, sprite quads and the particle shape. World convention: the play plane is z = 0 and up is -z, so heights are
// negative z.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh.h"

namespace Engine::Meshes {

/// A 1 x 1 quad in the x-y plane centred on the origin, facing up (-z): sprites, markers, shadows. Shared.
std::shared_ptr<const Mesh> Quad();
/// A unit box standing on the plane: x and y from -0.5 to 0.5, z from 0 up to -1. Scale it by (width, depth, height)
/// for a rectangular building; all such buildings share it and draw in one instanced call. Shared.
std::shared_ptr<const Mesh> Box();
/// A small octahedron of radius 0.5 centred on the origin: the particle shape. Shared.
std::shared_ptr<const Mesh> Particle();
/// The ground: a `width` x `depth` rectangle centred on the origin at z = 0, facing up.
std::shared_ptr<Mesh> Ground(float width, float depth);
/// A building over a simple polygon footprint (world x-y, any winding) rising `height` units (its roof at
/// z = -height).
std::shared_ptr<Mesh> Building(const std::vector<glm::vec2>& footprint, float height);

/// One straight street from `from` to `to`.
struct StreetSegment {
    glm::vec2 from{0};
    glm::vec2 to{0};
};
/// Every street as one flat mesh of quads `width` units wide, lying just above the ground (z = `lift`, slightly
/// negative) so that it never flickers against it.
std::shared_ptr<Mesh> Streets(const std::vector<StreetSegment>& segments, float width, float lift = -0.02f);

}  // namespace Engine::Meshes
