#pragma once
// A trail: a ribbon through the recent positions of its object, facing the camera, from `startWidth` and
// `startColor` at the head to `endWidth` and `endColor` at the tail. Points are added as the object moves (at least
// `minVertexDistance` apart) while emitting, and each disappears `time` seconds (scaled) after it was added. It runs
// headless too, so waiting for a trail to empty works without a window.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    /// Seconds a point stays, typically 0.5.
    float time = 0.5f;
    /// Width in world units at the head and at the tail.
    float startWidth = 1;
    float endWidth = 0;
    /// Colours at the head and at the tail, RGBA 0..1 (times the renderer's colour).
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    /// Distance the object must move before a new point is added, world units.
    float minVertexDistance = 0.1f;
    /// Whether new points are added; the old ones still age out when false.
    bool emitting = true;
    /// Largest number of points kept; the oldest go first.
    static constexpr int kMaxPoints = 256;

    /// Number of points, the moving head included.
    int positionCount() const { return static_cast<int>(_points.size()); }
    /// Point `index` (0: the oldest).
    glm::vec3 GetPosition(int index) const { return _points.at(static_cast<size_t>(index)).position; }
    /// Removes every point.
    void Clear() { _points.clear(); }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void UpdateBounds() override;
    void Collect(DrawList& list) const override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    std::vector<Point> _points;
};

}  // namespace Engine
