#pragma once
// The triangles of one canvas frame, in drawing order, in screen pixels (origin at the bottom left), all from the
// canvas's atlas, handed to the overlay as one command (one draw call). The buffer is cleared and refilled every
// frame and keeps its capacity, so a steady frame allocates nothing.
#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/overlay.h"

namespace Engine::UI {

class QuadBatch {
public:
    /// Room for `quads` quads before the first frame (typically a few thousand).
    explicit QuadBatch(size_t quads = 4096) { _vertices.reserve(quads * 6); }
    /// Forgets the previous frame's triangles (keeping the room).
    void Clear() { _vertices.clear(); }
    /// A quad by its corners (bottom-left, bottom-right, top-right, top-left; any shape) and the atlas coordinates
    /// of those corners, in one colour. A fully transparent one is dropped.
    void AddQuadCornerUvs(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                          const glm::vec4& color);
    /// A quad showing the atlas rectangle `uv` (u min, v min, u max, v max) over its corners.
    void AddQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const glm::vec4& color);
    /// One triangle.
    void AddTriangle(const std::array<glm::vec2, 3>& corners, const std::array<glm::vec2, 3>& uvs,
                     const glm::vec4& color);

    /// The frame's vertices, three a triangle, screen pixels.
    const std::vector<OverlayVertex>& vertices() const { return _vertices; }
    /// Triangles in the frame (two a quad).
    size_t triangleCount() const { return _vertices.size() / 3; }
    /// Queues the triangles on the overlay, drawn from `atlas`; the batch and the atlas must stay unchanged until the
    /// end of the frame.
    void SubmitToOverlay(const Texture2D& atlas) const;

private:
    std::vector<OverlayVertex> _vertices;
};

}  // namespace Engine::UI
