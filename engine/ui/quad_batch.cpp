/*
 * Flattens coloured quads and triangles into one list of vertices, three a triangle, that reaches
 * the overlay in a single call. AddQuad only expands its atlas rectangle into corner coordinates
 * and leaves the rest to AddQuadCornerUvs.
 */
#include "engine/ui/quad_batch.h"

namespace Engine::UI {

void QuadBatch::AddQuadCornerUvs(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv,
                                 const glm::vec4& color) {
    if (color.a <= 0) return;
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run in
    // order around the quad.
    _vertices.push_back({p[0], uv[0], color});
    _vertices.push_back({p[1], uv[1], color});
    _vertices.push_back({p[2], uv[2], color});
    _vertices.push_back({p[0], uv[0], color});
    _vertices.push_back({p[2], uv[2], color});
    _vertices.push_back({p[3], uv[3], color});
}

void QuadBatch::AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const glm::vec4& color) {
    AddQuadCornerUvs(
        corners, {glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.y), glm::vec2(uv.z, uv.w), glm::vec2(uv.x, uv.w)}, color);
}

void QuadBatch::AddTriangle(const std::array<glm::vec2, 3>& p, const std::array<glm::vec2, 3>& uv,
                            const glm::vec4& color) {
    if (color.a <= 0) return;
    for (int i = 0; i < 3; ++i) _vertices.push_back({p[static_cast<size_t>(i)], uv[static_cast<size_t>(i)], color});
}

void QuadBatch::SubmitToOverlay(const Texture2D& atlas) const {
    // An empty batch costs no draw call.
    if (!_vertices.empty()) Overlay::DrawTriangles(_vertices, &atlas);
}

}  // namespace Engine::UI
