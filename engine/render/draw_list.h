#pragma once
// What the renderers hand to the GPU for one camera: batches of instances (one instanced draw per mesh and material
// kind) and the camera-facing ribbons of trails. Filled every frame into buffers that keep their capacity.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace Engine {

class Mesh;

/// Per-instance data of an instanced draw: model matrix and colour (RGBA 0..1).
struct InstanceData {
    glm::mat4 model{1};
    glm::vec4 color{1};
};

/// A vertex of a ribbon or overlay: position and colour.
struct ColorVertex {
    glm::vec3 position{0};
    glm::vec4 color{1};
};

/// Every instance of one mesh drawn with one kind of material.
struct DrawBatch {
    uint64_t meshId = 0;
    const Mesh* mesh = nullptr;  // valid only while `instances` is not empty, during the frame
    bool transparent = false;
    bool lit = true;
    /// Opaque, and also drawn as a silhouette where the scenery hides it (Renderer::silhouette).
    bool silhouette = false;
    /// What the silhouette is drawn with: a coarser stand-in of the mesh when its renderer has one (a flat shape
    /// needs no detail), else the mesh itself. Valid like `mesh`.
    const Mesh* silhouetteMesh = nullptr;
    std::vector<InstanceData> instances;
    std::vector<float> depths;  // view depth of each instance, for back-to-front order of transparent batches
};

/// The camera a draw list is filled for.
struct ViewInfo {
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    /// tan(vertical field of view / 2).
    float tanHalfFov = 0.577f;
    Frustum frustum;
    glm::mat4 viewProjection{1};
};

class DrawList {
public:
    /// Empties the list for a new camera (capacity kept).
    void Begin(const ViewInfo& view);
    /// Adds one instance of `mesh`; `silhouette` (opaque only) also shows it where the scenery hides it, drawn with
    /// `silhouetteMesh` when given (the first instance of a batch decides).
    void AddInstance(const Mesh& mesh, bool transparent, bool lit, const glm::mat4& model, const glm::vec4& color,
                     bool silhouette = false, const Mesh* silhouetteMesh = nullptr);
    /// Adds one blended, unlit triangle of a ribbon.
    void AddRibbonTriangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c);
    /// Puts the batches in the order their meshes first appeared since Begin and sorts the instances of transparent
    /// batches back to front.
    void Finish();

    const ViewInfo& view() const { return _view; }
    std::vector<DrawBatch>& batches() { return _batches; }
    const std::vector<DrawBatch>& batches() const { return _batches; }
    const std::vector<ColorVertex>& ribbons() const { return _ribbons; }
    int instanceCount() const { return _instanceCount; }

private:
    ViewInfo _view;
    std::vector<DrawBatch> _batches;
    std::unordered_map<uint64_t, uint32_t> _batchIndex;
    std::vector<ColorVertex> _ribbons;
    std::vector<uint32_t> _order;
    std::vector<InstanceData> _sortedInstances;
    std::vector<uint32_t> _firstSeen;    // slots in the order they got their first instance since Begin
    std::vector<uint32_t> _newPosition;  // Finish's reordering, by old slot
    std::vector<DrawBatch> _reordered;
    int _instanceCount = 0;
};

}  // namespace Engine
