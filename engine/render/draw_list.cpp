#include "engine/render/draw_list.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace Engine {

void DrawList::Begin(const ViewInfo& view) {
    _view = view;
    for (DrawBatch& batch : _batches) {
        batch.instances.clear();
        batch.depths.clear();
        batch.mesh = nullptr;
    }
    _ribbons.clear();
    _firstSeen.clear();
    _instanceCount = 0;
}

void DrawList::AddInstance(const Mesh& mesh, bool transparent, bool lit, const glm::mat4& model, const glm::vec4& color,
                           bool silhouette, const Mesh* silhouetteMesh) {
    silhouette = silhouette && !transparent;
    const uint64_t key = (mesh.Id() << 3) | (silhouette ? 4u : 0u) | (transparent ? 2u : 0u) | (lit ? 1u : 0u);
    auto [it, inserted] = _batchIndex.try_emplace(key, static_cast<uint32_t>(_batches.size()));
    if (inserted) {
        DrawBatch batch;
        batch.meshId = mesh.Id();
        batch.transparent = transparent;
        batch.lit = lit;
        batch.silhouette = silhouette;
        _batches.push_back(std::move(batch));
    }
    DrawBatch& batch = _batches[it->second];
    if (batch.instances.empty()) {
        _firstSeen.push_back(it->second);
        batch.silhouetteMesh = silhouetteMesh ? silhouetteMesh : &mesh;
    }
    batch.mesh = &mesh;
    batch.instances.push_back({model, color});
    if (transparent) batch.depths.push_back(glm::dot(glm::vec3(model[3]) - _view.position, _view.forward));
    ++_instanceCount;
}

void DrawList::AddRibbonTriangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c) {
    _ribbons.push_back(a);
    _ribbons.push_back(b);
    _ribbons.push_back(c);
}

void DrawList::Finish() {
    // Batches go in the order their meshes first appear this frame, whatever earlier frames (or an earlier run in the
    // same process) drew: surfaces that meet at equal depth then always resolve the same way. Swaps only: nothing is
    // allocated once the lists have grown.
    _newPosition.assign(_batches.size(), 0);
    _reordered.resize(_batches.size());
    uint32_t next = 0;
    for (uint32_t slot : _firstSeen) _newPosition[slot] = next++;
    for (uint32_t slot = 0; slot < _batches.size(); ++slot)
        if (_batches[slot].instances.empty()) _newPosition[slot] = next++;
    for (uint32_t slot = 0; slot < _batches.size(); ++slot) std::swap(_reordered[_newPosition[slot]], _batches[slot]);
    std::swap(_reordered, _batches);
    for (auto& entry : _batchIndex) entry.second = _newPosition[entry.second];
    _firstSeen.clear();

    for (DrawBatch& batch : _batches) {
        if (!batch.transparent || batch.instances.size() < 2) continue;
        _order.resize(batch.instances.size());
        std::iota(_order.begin(), _order.end(), 0u);
        // Back to front, instances at equal depth in the order they were added (the index breaks ties, so no stable
        // sort and its buffer from the heap every frame).
        std::sort(_order.begin(), _order.end(), [&](uint32_t a, uint32_t b) {
            const float da = batch.depths[a], db = batch.depths[b];
            return da > db || (da == db && a < b);
        });
        _sortedInstances.clear();
        for (uint32_t i : _order) _sortedInstances.push_back(batch.instances[i]);
        std::swap(_sortedInstances, batch.instances);
        std::sort(batch.depths.begin(), batch.depths.end(), std::greater<float>());
    }
}

}  // namespace Engine
