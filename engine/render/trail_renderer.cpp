/*
 * Keeps a list of timed positions, oldest first, and turns it into a camera-facing ribbon.
 * LateUpdate drops and adds points; UpdateBounds and Collect read the same list and yield nothing
 * for fewer than two points.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"

namespace Engine {

void TrailRenderer::Awake() { _points.reserve(kMaxPoints); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Without this the ribbon would stretch from where the object was disabled to where it appears
    // again.
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::State().time;
    // Age out from the tail.
    size_t expired = 0;
    while (expired < _points.size() && now - _points[expired].born >= time) ++expired;
    _points.erase(_points.begin(), _points.begin() + static_cast<long>(expired));
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    // A new point once the object has moved far enough from the newest one.
    if (!_points.empty() && glm::distance(_points.back().position, here) < minVertexDistance) return;
    if (static_cast<int>(_points.size()) >= kMaxPoints) _points.erase(_points.begin());
    _points.push_back({here, now});
}

void TrailRenderer::UpdateBounds() {
    _worldBounds = Bounds{};
    if (_points.size() < 2) return;
    // Half the wider end, added in every direction, covers the ribbon whichever way it turns:
    // widths 1 and 0 give a margin of 0.5.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    for (const Point& p : _points) {
        _worldBounds.Encapsulate(p.position - glm::vec3(w));
        _worldBounds.Encapsulate(p.position + glm::vec3(w));
    }
}

void TrailRenderer::Collect(DrawList& list) const {
    if (_points.size() < 2) return;
    const glm::vec3 eye = list.view().position;
    const glm::vec4 tint = EffectiveColor();
    const double now = Time::State().time;
    auto edge = [&](size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& edgeColor) {
        const glm::vec3 p = _points[i].position;
        // The newest point has no successor and takes the direction of the segment that reaches
        // it; i - 1 is valid there because at least two points exist.
        const glm::vec3 along = i + 1 < _points.size() ? _points[i + 1].position - p : p - _points[i - 1].position;
        glm::vec3 side = glm::cross(along, eye - p);
        const float len = glm::length(side);
        // A segment pointing straight at the eye, or of no length, has no side direction; zero
        // collapses the width instead of dividing by zero.
        side = len > 1e-6f ? side / len : glm::vec3(0);
        // t = 0 at the head (newest), 1 at the tail.
        const float t = time > 0 ? std::clamp(static_cast<float>((now - _points[i].born) / time), 0.0f, 1.0f) : 0.0f;
        // With widths 1 to 0 and time 0.5, a point 0.25 s old has t = 0.5, so w = 0.25 on each
        // side.
        const float w = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        left = p - side * w;
        right = p + side * w;
        edgeColor = (startColor + (endColor - startColor) * t) * tint;
    };
    glm::vec3 l0, r0, l1, r1;
    glm::vec4 c0, c1;
    edge(0, l0, r0, c0);
    for (size_t i = 1; i < _points.size(); ++i) {
        edge(i, l1, r1, c1);
        list.AddRibbonTriangle({l0, c0}, {r0, c0}, {r1, c1});
        list.AddRibbonTriangle({l0, c0}, {r1, c1}, {l1, c1});
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
}

}  // namespace Engine
