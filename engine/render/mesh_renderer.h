#pragma once
// Draws a mesh at its object's transform. Renderers of the same mesh and material kind are drawn together in one
// instanced draw, so a thousand characters of four shapes cost a handful of draws. A second, coarser mesh can stand in
// when the object is small on the screen, and a third, coarser still, when it is smaller yet.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    /// The mesh drawn (nullptr draws nothing and is never visible).
    std::shared_ptr<const Mesh> mesh;
    /// Optional coarse mesh drawn instead when the object covers less than `lowMeshScreenSize` of the screen height.
    std::shared_ptr<const Mesh> lowMesh;
    /// Fraction of the screen height (0..1) covered by the object's bounding sphere below which `lowMesh` is drawn;
    /// typically 0.035 (34 pixels of a 960-pixel window).
    float lowMeshScreenSize = 0.035f;
    /// Optional coarsest mesh drawn instead when the object covers less than `farMeshScreenSize` of the screen height
    /// (below `lowMeshScreenSize`); without `lowMesh` it stands in from `lowMeshScreenSize` down.
    std::shared_ptr<const Mesh> farMesh;
    float farMeshScreenSize = 0.02f;

    void UpdateBounds() override;
    void Collect(DrawList& list) const override;

private:
    glm::mat4 _model{1};
};

}  // namespace Engine
