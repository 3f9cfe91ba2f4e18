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
    const Mesh* drawn = mesh.get();
    if (lowMesh && lowMesh->vertexCount() > 0) {
        const ViewInfo& view = list.view();
        const float radius = glm::length(_worldBounds.Extents());
        const float distance = glm::dot(_worldBounds.Center() - view.position, view.forward);
        // Share of the screen height covered by the bounding sphere's diameter.
        if (distance > 0 && radius / (distance * view.tanHalfFov) < lowMeshScreenSize) drawn = lowMesh.get();
    }
    const Mesh* coarse = lowMesh && lowMesh->vertexCount() > 0 ? lowMesh.get() : nullptr;
    list.AddInstance(*drawn, EffectiveTransparent(), EffectiveLit(), _model, EffectiveColor(),
                     silhouette && !EffectiveTransparent(), coarse);
}

}  // namespace Engine
