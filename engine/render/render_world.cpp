/*
 * Keeps the registries of renderers and cameras and turns them into frames in two steps.
 * UpdateVisibility refreshes the bounds, tests them against the cameras and tells components what
 * changed; it needs no backend. DrawCameras then reuses those bounds and flags to fill one shared
 * draw list per camera and hands it to the backend, so it relies on an earlier visibility pass.
 * The scratch vectors are members, cleared and refilled on each use so that their capacity is
 * kept.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/engine_state.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Engine {

RenderWorld& RenderWorld::Get() { return *CurrentEngineState().renderWorld; }

std::string RenderWorld::Digest() const {
    return Str(_renderers.size(), " renderers, ", _cameras.size(), " cameras; stats ", stats.renderers, " / ",
               stats.visibleRenderers, " / ", stats.instances, " / ", stats.drawCalls, " / ", stats.overlayDrawCalls,
               " / ", stats.triangles, " / ", stats.vertices, " / ", stats.visibilityMs, " / ", stats.drawListMs, " / ",
               stats.submitMs, " / ", stats.overlayMs, "; scratch ", _changes.size(), " / ", _frusta.size(), " / ",
               _masks.size(), " / ", _cameraOrder.size(), ", list ", _list.batches().size(), " batches, ",
               _list.ribbons().size(), " ribbon vertices, ", _list.instanceCount(), " instances");
}

void RenderWorld::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void RenderWorld::RemoveCamera(Camera* camera) { std::erase(_cameras, camera); }

void RenderWorld::Add(Renderer* renderer) {
    // An index of 0 or more means already registered, so adding twice leaves a single entry.
    if (renderer->_worldIndex >= 0) return;
    renderer->_worldIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(renderer);
}

// Constant time: the last renderer moves into the freed slot, so registration order is not kept.
// Removing B from [A, B, C] gives [A, C] with C's index now 1. The -1 is written last because the
// removed renderer may itself be the last one, whose index was just set again.
void RenderWorld::Remove(Renderer* renderer) {
    const int index = renderer->_worldIndex;
    if (index < 0) return;
    Renderer* last = _renderers.back();
    _renderers[static_cast<size_t>(index)] = last;
    last->_worldIndex = index;
    _renderers.pop_back();
    renderer->_worldIndex = -1;
}

void RenderWorld::UpdateVisibility() {
    _frusta.clear();
    _masks.clear();
    for (const Camera* camera : _cameras) {
        // _frusta and _masks run in parallel: entry i of both belongs to the same camera.
        _frusta.emplace_back(camera->viewProjectionMatrix());
        _masks.push_back(camera->cullingMask);
    }
    _changes.clear();
    int visibleCount = 0;
    for (Renderer* r : _renderers) {
        r->UpdateBounds();
        // The mask keeps the shift within 0..31, since shifting a 32-bit value by 32 or more is
        // undefined.
        const uint32_t layerBit = 1u << (static_cast<uint32_t>(r->gameObject().layer()) & 31u);
        bool visible = false;
        if (!r->_worldBounds.IsEmpty())
            for (size_t i = 0; i < _frusta.size() && !visible; ++i)
                visible = (_masks[i] & layerBit) && _frusta[i].Intersects(r->_worldBounds);
        visibleCount += visible ? 1 : 0;
        // The second condition makes a first pass report even when the result equals the initial
        // false.
        if (visible != r->_visible || !r->_visibilityKnown) {
            r->_visible = visible;
            r->_visibilityKnown = true;
            // Held through a Ref because an earlier callback may destroy this renderer before its
            // turn comes.
            _changes.push_back({Ref<Renderer>(r), visible});
        }
    }
    stats.renderers = static_cast<int>(_renderers.size());
    stats.visibleRenderers = visibleCount;
    // Callbacks after the pass: they may enable, disable or destroy renderers.
    for (const Change& change : _changes) {
        Renderer* r = change.renderer.Get();
        // Skips renderers that are gone or whose flag no longer matches the recorded change.
        if (!r || r->_visible != change.visible) continue;
        GameObject& object = r->gameObject();
        // Goes by index and reads the size again each round, as a callback may add components and
        // invalidate iterators.
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            if (!c->IsAlive()) continue;
            if (change.visible) {
                c->OnBecameVisible();
            } else {
                c->OnBecameInvisible();
            }
        }
    }
    _changes.clear();
}

void RenderWorld::DrawCameras(RenderBackend& backend, int width, int height) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    stats.instances = 0;
    stats.drawListMs = stats.submitMs = 0;
    backend.BeginFrame(width, height);
    // By depth, cameras of equal depth in their order of creation: an insertion sort, stable without the buffer a
    // stable sort asks the heap for every frame (a handful of cameras).
    _cameraOrder.assign(_cameras.begin(), _cameras.end());
    for (size_t i = 1; i < _cameraOrder.size(); ++i)
        for (size_t j = i; j > 0 && _cameraOrder[j]->depth < _cameraOrder[j - 1]->depth; --j)
            std::swap(_cameraOrder[j], _cameraOrder[j - 1]);
    bool first = true;
    for (const Camera* camera : _cameraOrder) {
        ViewInfo view;
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
        // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value:
        // 60 degrees gives tan(30°), about 0.577.
        view.tanHalfFov = std::tan(glm::radians(std::clamp(camera->fieldOfView, 0.01f, 179.0f)) * 0.5f);
        view.viewProjection = camera->viewProjectionMatrix();
        view.frustum = Frustum(view.viewProjection);
        const auto listed = Clock::now();
        _list.Begin(view);
        for (const Renderer* r : _renderers) {
            if (!r->_visible) continue;
            const uint32_t layerBit = 1u << (static_cast<uint32_t>(r->gameObject().layer()) & 31u);
            // The visible flag only says that some camera sees the renderer, so this camera's mask
            // and frustum are tested again.
            if (!(camera->cullingMask & layerBit) || !view.frustum.Intersects(r->bounds())) continue;
            r->Collect(_list);
        }
        _list.Finish();
        stats.instances += _list.instanceCount();
        const auto submitted = Clock::now();
        stats.drawListMs += ms(submitted - listed);
        // Only the first camera in depth order clears the colour; later ones draw over its
        // picture.
        backend.DrawCamera(*camera, _list, first);
        stats.submitMs += ms(Clock::now() - submitted);
        first = false;
    }
    if (first) backend.ClearOnly(glm::vec4(0.56f, 0.80f, 0.96f, 1));  // no camera: an empty sky
}

}  // namespace Engine
