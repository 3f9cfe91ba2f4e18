#pragma once
// Meshes: flat-shaded triangle lists held on the CPU and uploaded to the GPU when first drawn (and again after a
// change). Every triangle has its own three vertices carrying its face normal, so faces read as flat facets. The GPU
// gets them indexed: the triangles of one flat face share its corners (a box's 36 corners are 24 distinct vertices),
// so each distinct vertex is shaded once an instance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace Engine {

/// One vertex: position, face normal and a part colour. The colour's alpha says how much its rgb replaces the colour
/// the mesh is drawn with: 0 (the default) takes the material and renderer colour (a skin's colour), 1 keeps the part
/// colour (eyes, soles, a visor).
struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 0, -1};
    uint8_t color[4] = {255, 255, 255, 0};
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Stable id, unique in the run, in creation order (draw batches are keyed by it).
    uint64_t Id() const { return _id; }
    const std::string& name() const { return _name; }
    /// Three vertices per triangle.
    const std::vector<Vertex>& vertices() const { return _vertices; }
    /// The distinct vertices (equal position and colour, and normals equal to 1e-5, welded into one, the first kept),
    /// in order of first use.
    const std::vector<Vertex>& sharedVertices() const { return _shared; }
    /// Three indices into sharedVertices() per triangle, in the triangles' order.
    const std::vector<uint32_t>& indices() const { return _indices; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int triangleCount() const { return static_cast<int>(_vertices.size() / 3); }
    /// Box around every vertex in the mesh's own space.
    const Bounds& bounds() const { return _bounds; }
    /// Grows by one on every change; the renderer uploads again when it differs from what it holds.
    uint32_t version() const { return _version; }

    /// Replaces the vertices (a multiple of three; extra vertices are dropped).
    void SetVertices(std::vector<Vertex> vertices);

private:
    uint64_t _id;
    std::string _name;
    std::vector<Vertex> _vertices;
    std::vector<Vertex> _shared;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint32_t _version = 0;
};

/// Builds flat-shaded meshes from triangles and simple solids. Triangles are given counter-clockwise seen from the
/// side their face normal points to (normal = normalize(cross(b - a, c - a))), i.e. from outside a solid.
class MeshBuilder {
public:
    /// Part colour of the following faces, rgb 0..1 and a = weight against the drawing colour (see Vertex).
    MeshBuilder& SetColor(const glm::vec4& rgbWeight);
    /// Back to the drawing colour (weight 0).
    MeshBuilder& ResetColor() { return SetColor({1, 1, 1, 0}); }

    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    /// Two triangles a-b-c and a-c-d.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    /// An axis-aligned box.
    void Box(const glm::vec3& center, const glm::vec3& halfExtents);
    /// A closed frustum of a cone along `axis` (unit vector) from `base` for `length`, with `segments` sides (at
    /// least 3). Radii may be 0 (a cone tip).
    void Cylinder(const glm::vec3& base, const glm::vec3& axis, float length, float baseRadius, float topRadius,
                  int segments);
    /// A low-poly sphere scaled by `radii`: `rings` bands (at least 2) of `segments` sides (at least 3).
    void Ellipsoid(const glm::vec3& center, const glm::vec3& radii, int rings, int segments);
    /// A prism over a simple polygon (counter-clockwise in x-y) from z = `z0` to z = `z1`, with caps.
    void ExtrudePolygon(const std::vector<glm::vec2>& polygon, float z0, float z1);

    int triangleCount() const { return static_cast<int>(_vertices.size() / 3); }
    /// The mesh so far; the builder is left empty.
    std::shared_ptr<Mesh> Build(std::string name);

private:
    std::vector<Vertex> _vertices;
    uint8_t _color[4] = {255, 255, 255, 0};
};

/// Ids of meshes destroyed since the last call (the GPU side frees their buffers).
void TakeReleasedMeshIds(std::vector<uint64_t>& out);

}  // namespace Engine
