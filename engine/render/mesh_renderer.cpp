#include "engine/render/mesh_renderer.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace Engine {

void MeshRenderer::UpdateBounds() {
    if (!mesh) {
        _worldBounds = Bounds{};
        return;
    }
    _model = LocalToWorldMatrix(transform());
    _worldBounds = mesh->bounds().Transformed(_model);
}

void MeshRenderer::Collect(DrawList& list) const {
    if (!mesh || mesh->vertexCount() == 0) return;
    const Mesh* low = lowMesh && lowMesh->vertexCount() > 0 ? lowMesh.get() : nullptr;
    const Mesh* far = farMesh && farMesh->vertexCount() > 0 ? farMesh.get() : nullptr;
    const Mesh* drawn = mesh.get();
    if (low || far) {
        const ViewInfo& view = list.view();
        const float radius = glm::length(_worldBounds.Extents());
        const float distance = glm::dot(_worldBounds.Center() - view.position, view.forward);
        // Share of the screen height covered by the bounding sphere's diameter.
        const float share = distance > 0 ? radius / (distance * view.tanHalfFov) : 1.0f;
        if (far && share < (low ? farMeshScreenSize : lowMeshScreenSize))
            drawn = far;
        else if (low && share < lowMeshScreenSize)
            drawn = low;
    }
    // A silhouette is one flat colour: the next coarser mesh draws it (the coarsest draws its own).
    const Mesh* coarse = drawn == mesh.get() ? (low ? low : far) : (far ? far : low);
    list.AddInstance(*drawn, EffectiveTransparent(), EffectiveLit(), _model, EffectiveColor(),
                     silhouette && !EffectiveTransparent(), coarse);
}

}  // namespace Engine
