/*
 * Turns triangles and simple solids into flat-shaded meshes with an indexed form for the GPU. The
 * builder's solids all come down to Triangle, which computes the face normal and appends three
 * vertices in the current colour. Build hands that list to SetVertices, which derives bounds,
 * welded vertices and indices together and then raises the version. Ids come from one counter, and
 * a destroyed mesh leaves its id in a shared list until TakeReleasedMeshIds drains it.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {
// Counts up and never goes back, so a cache keyed by id can't mistake a new mesh for a destroyed
// one.
uint64_t g_nextMeshId = 1;
std::vector<uint64_t>& Released() {
    static auto* ids = new std::vector<uint64_t>();  // never freed: static meshes may die after it at exit
    return *ids;
}
// Vertices are welded when their position and colour are equal and their normals agree to 1e-5: the two triangles of
// one flat face compute its normal apart, and rounding may set them a last bit apart.
struct WeldKey {
    glm::vec3 position;
    int32_t normal[3];
    uint8_t color[4];
    bool operator==(const WeldKey& other) const {
        return position == other.position && std::equal(std::begin(normal), std::end(normal), other.normal) &&
               std::equal(std::begin(color), std::end(color), other.color);
    }
};
WeldKey KeyOf(const Vertex& v) {
    WeldKey key{v.position, {}, {}};
    // Integers compare and hash exactly: components 0.70710678 and 0.70710681 both become 70711.
    for (int i = 0; i < 3; ++i) key.normal[i] = static_cast<int32_t>(std::lround(v.normal[i] * 1e5f));
    std::copy(std::begin(v.color), std::end(v.color), key.color);
    return key;
}
// Hashes only what operator== compares. A field mixed in here but not compared there would give
// equal keys different hashes, and they would no longer weld.
struct WeldKeyHash {
    size_t operator()(const WeldKey& k) const {
        size_t h = 0;
        const auto mix = [&h](size_t value) { h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (int i = 0; i < 3; ++i) mix(std::hash<float>()(k.position[i] + 0.0f));  // -0 and 0 hash alike
        for (const int32_t n : k.normal) mix(std::hash<int32_t>()(n));
        mix(std::hash<uint32_t>()(static_cast<uint32_t>(k.color[0]) | static_cast<uint32_t>(k.color[1]) << 8 |
                                  static_cast<uint32_t>(k.color[2]) << 16 | static_cast<uint32_t>(k.color[3]) << 24));
        return h;
    }
};

// Values outside 0..1 clamp instead of wrapping; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

/// Signed area test for ear clipping (counter-clockwise positive).
float Cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Expects a, b, c counter-clockwise. Points on an edge or corner count as inside.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}
}  // namespace

Mesh::Mesh(std::string name) : _id(g_nextMeshId++), _name(std::move(name)) {}
// The id is recorded whether or not the mesh was ever drawn, so whoever takes the list must expect
// ids it doesn't hold.
Mesh::~Mesh() { Released().push_back(_id); }

void Mesh::SetVertices(std::vector<Vertex> vertices) {
    // Integer division cuts off an incomplete triangle: 8 vertices become 6.
    vertices.resize(vertices.size() / 3 * 3);
    _vertices = std::move(vertices);
    _bounds = Bounds{};
    for (const Vertex& v : _vertices) _bounds.Encapsulate(v.position);
    _shared.clear();
    _indices.clear();
    _indices.reserve(_vertices.size());
    std::unordered_map<WeldKey, uint32_t, WeldKeyHash> index;
    index.reserve(_vertices.size());
    for (const Vertex& v : _vertices) {
        // The index offered is the size before the push, so a new key gets the slot its vertex is
        // about to fill; a known key keeps its first index.
        const auto [it, inserted] = index.try_emplace(KeyOf(v), static_cast<uint32_t>(_shared.size()));
        if (inserted) _shared.push_back(v);
        _indices.push_back(it->second);
    }
    ++_version;
}

void TakeReleasedMeshIds(std::vector<uint64_t>& out) {
    // Appends without clearing `out`, and empties the list so that each id is handed over once.
    out.insert(out.end(), Released().begin(), Released().end());
    Released().clear();
}

MeshBuilder& MeshBuilder::SetColor(const glm::vec4& c) {
    _color[0] = ToByte(c.r);
    _color[1] = ToByte(c.g);
    _color[2] = ToByte(c.b);
    _color[3] = ToByte(c.a);
    return *this;
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Its length is twice the triangle's area, so it serves both as the degenerate test and as the
    // divisor. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate: nothing to see
    const glm::vec3 normal = n / len;
    for (const glm::vec3* p : {&a, &b, &c}) {
        Vertex v;
        v.position = *p;
        v.normal = normal;
        std::copy(std::begin(_color), std::end(_color), v.color);
        _vertices.push_back(v);
    }
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    // Each half gets its own normal, so four corners that aren't in one plane show a fold along
    // a-c.
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(const glm::vec3& c, const glm::vec3& h) {
    // Corners 0 to 3 go round the -z face and p[i + 4] is p[i] moved to +z. Half extents must be
    // positive: a single negative one mirrors the corners and turns the faces inward.
    const glm::vec3 p[8] = {c + glm::vec3(-h.x, -h.y, -h.z), c + glm::vec3(h.x, -h.y, -h.z),
                            c + glm::vec3(h.x, h.y, -h.z),   c + glm::vec3(-h.x, h.y, -h.z),
                            c + glm::vec3(-h.x, -h.y, h.z),  c + glm::vec3(h.x, -h.y, h.z),
                            c + glm::vec3(h.x, h.y, h.z),    c + glm::vec3(-h.x, h.y, h.z)};
    Quad(p[0], p[3], p[2], p[1]);  // -z
    Quad(p[4], p[5], p[6], p[7]);  // +z
    Quad(p[0], p[1], p[5], p[4]);  // -y
    Quad(p[2], p[3], p[7], p[6]);  // +y
    Quad(p[1], p[2], p[6], p[5]);  // +x
    Quad(p[3], p[0], p[4], p[7]);  // -x
}

void MeshBuilder::Cylinder(const glm::vec3& base, const glm::vec3& axisIn, float length, float r0, float r1,
                           int segments) {
    segments = std::max(segments, 3);
    // Normalising leaves the height to `length` alone; a zero axis has no direction and must not
    // be passed.
    const glm::vec3 axis = glm::normalize(axisIn);
    // The helper must not be parallel to the axis, or the cross product vanishes. Axis (1,0,0)
    // therefore takes y.
    const glm::vec3 helper = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 top = base + axis * length;
    auto ring = [&](const glm::vec3& centre, float r, int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return centre + (u * std::cos(a) + v * std::sin(a)) * r;
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        const glm::vec3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
        // Side (u, v, axis) is right-handed, so increasing angle runs counter-clockwise seen from the top.
        if (r0 > 0 && r1 > 0) {
            Quad(b0, b1, t1, t0);
        } else if (r0 > 0) {
            Triangle(b0, b1, top);
        } else if (r1 > 0) {
            Triangle(base, t1, t0);
        }
        // Each step adds its wedge of the end discs, and a zero radius has none. With 8 segments
        // and two positive radii that makes 8 * (2 + 1 + 1) = 32 triangles; with a tip, 16.
        if (r0 > 0) Triangle(base, b1, b0);
        if (r1 > 0) Triangle(top, t0, t1);
    }
}

void MeshBuilder::Ellipsoid(const glm::vec3& c, const glm::vec3& radii, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int seg) {
        const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);  // from +y
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        const glm::vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return c + unit * radii;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r, s + 1), d = point(r + 1, s), e = point(r + 1, s + 1);
            // At a pole two corners of the patch meet (a and b at the top, d and e at the bottom),
            // so one triangle fills it. With 4 rings and 6 segments: 6 * (1 + 2 + 2 + 1) = 36
            // triangles.
            if (r == 0) {
                Triangle(a, e, d);
            } else if (r == rings - 1) {
                Triangle(a, b, d);
            } else {
                Quad(a, b, e, d);
            }
        }
}

void MeshBuilder::ExtrudePolygon(const std::vector<glm::vec2>& polygon, float z0, float z1) {
    const size_t n = polygon.size();
    if (n < 3) return;
    // Sums to twice the signed area, 2 for a counter-clockwise unit square. Only the sign is used:
    // a clockwise outline is reversed, since the walls and the ear test rely on the order.
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross2({0, 0}, polygon[i], polygon[(i + 1) % n]);
    std::vector<glm::vec2> poly = polygon;
    if (area < 0) std::reverse(poly.begin(), poly.end());
    const float lo = std::min(z0, z1), hi = std::max(z0, z1);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % n];
        // Counter-clockwise in x-y: the outside of edge a->b is to its right.
        Quad(glm::vec3(a, lo), glm::vec3(b, lo), glm::vec3(b, hi), glm::vec3(a, hi));
    }
    // Caps by ear clipping (the footprints are small simple polygons).
    std::vector<size_t> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = i;
    size_t guard = 0;
    // Each pass cuts one corner or ends the loop, so n corners give at most n - 2 triangles per
    // cap.
    while (idx.size() > 2 && guard++ < n * n) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // A reflex or straight corner can't be an ear.
            if (Cross2(a, b, c) <= 0) continue;
            bool ear = true;
            // Another remaining corner inside or on the triangle means that cutting here could
            // cover ground outside the outline.
            for (size_t j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            Triangle(glm::vec3(a, hi), glm::vec3(b, hi), glm::vec3(c, hi));  // faces +z
            Triangle(glm::vec3(a, lo), glm::vec3(c, lo), glm::vec3(b, lo));  // faces -z (up: the roof)
            // The positions after i shift, so the search starts again from the first remaining
            // corner.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Nothing changed in this pass, so another would fail the same way; this happens when the
        // remaining corners lie on one line.
        if (!clipped) break;
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(_vertices));
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly. The part colour
    // isn't reset and carries over to the next mesh.
    _vertices.clear();
    return mesh;
}

}  // namespace Engine
