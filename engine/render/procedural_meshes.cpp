/*
 * Builds simple shapes through MeshBuilder. The fixed shapes are function statics, built on the
 * first call and shared by later ones, while the sized shapes give a new mesh on each call, so a
 * caller that needs one again should keep it.
 */
#include "engine/render/procedural_meshes.h"

#include <glm/geometric.hpp>

namespace Engine::Meshes {

std::shared_ptr<const Mesh> Quad() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        MeshBuilder b;
        // Counter-clockwise seen from -z (above): the normal points up.
        b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
        return b.Build("Quad");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Box() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        MeshBuilder b;
        // Centre, then half extents: z runs from -0.5 - 0.5 = -1 up to 0.
        b.Box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f});
        return b.Build("Box");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Particle() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        MeshBuilder o;
        const glm::vec3 px(0.5f, 0, 0), nx(-0.5f, 0, 0), py(0, 0.5f, 0), ny(0, -0.5f, 0), pz(0, 0, 0.5f),
            nz(0, 0, -0.5f);
        // The four faces on pz go round px, py, nx, ny; those on nz take each pair reversed, which
        // keeps all eight facing outward.
        o.Triangle(px, py, pz);
        o.Triangle(py, nx, pz);
        o.Triangle(nx, ny, pz);
        o.Triangle(ny, px, pz);
        o.Triangle(py, px, nz);
        o.Triangle(nx, py, nz);
        o.Triangle(ny, nx, nz);
        o.Triangle(px, ny, nz);
        return o.Build("Particle");
    }();
    return mesh;
}

std::shared_ptr<Mesh> Ground(float width, float depth) {
    MeshBuilder b;
    const float w = width * 0.5f, d = depth * 0.5f;
    b.Quad({-w, -d, 0}, {-w, d, 0}, {w, d, 0}, {w, -d, 0});
    return b.Build("Ground");
}

std::shared_ptr<Mesh> Building(const std::vector<glm::vec2>& footprint, float height) {
    MeshBuilder b;
    b.ExtrudePolygon(footprint, 0, -height);
    return b.Build("Building");
}

std::shared_ptr<Mesh> Streets(const std::vector<StreetSegment>& segments, float width, float lift) {
    MeshBuilder b;
    for (const StreetSegment& s : segments) {
        const glm::vec2 along = s.to - s.from;
        // A segment without length has no direction to normalize, so it adds no quad.
        if (glm::length(along) < 1e-6f) continue;
        const glm::vec2 dir = glm::normalize(along);
        const glm::vec2 side = glm::vec2(-dir.y, dir.x) * (width * 0.5f);
        // Extend each end by half the width so that crossings are filled.
        const glm::vec2 a = s.from - dir * (width * 0.5f), c = s.to + dir * (width * 0.5f);
        // From (0, 0) to (10, 0) at width 4, side is (0, 2) and the ends move to x = -2 and x =
        // 12, giving corners (-2, -2), (-2, 2), (12, 2), (12, -2).
        const glm::vec3 p0(a - side, lift), p1(a + side, lift), p2(c + side, lift), p3(c - side, lift);
        // Wound so that the normal points up (-z).
        b.Quad(p0, p1, p2, p3);
    }
    return b.Build("Streets");
}

}  // namespace Engine::Meshes
