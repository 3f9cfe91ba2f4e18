#pragma once
// Internal to engine/render: the enabled cameras and renderers of the run, the visibility pass and the hand-over to the
// GPU backend. A member of the engine state (engine/core/engine_state.h); it empties as its cameras and renderers are
// disabled or destroyed. Other folders use graphics.h and camera.h.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"

namespace Engine {

class Camera;
class Renderer;

/// What draws a frame on a GPU. Absent headless: then only the visibility pass runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Starts a frame into the current target of `width` x `height` pixels.
    virtual void BeginFrame(int width, int height) = 0;
    /// Clears (colour when `clearColor`, always depth) and draws one camera's list.
    virtual void DrawCamera(const Camera& camera, const DrawList& list, bool clearColor) = 0;
    /// Clears colour and depth when no camera draws.
    virtual void ClearOnly(const glm::vec4& color) = 0;
    /// Draws the queued overlay (texts, rectangles) over the picture.
    virtual void DrawOverlay(int width, int height) = 0;
    /// Sends the following frame into an offscreen target of `width` x `height` pixels; false when it cannot be made.
    virtual bool BeginOffscreen(int width, int height) = 0;
    /// Reads the offscreen target back (RGBA, rows top first) and goes back to the window's target.
    virtual void EndOffscreen(std::vector<uint8_t>& rgba) = 0;
};

class RenderWorld {
public:
    /// The current run's world (a member of the engine state).
    static RenderWorld& Get();

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    const std::vector<Renderer*>& renderers() const { return _renderers; }

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    /// The enabled cameras on active objects, in enabling order.
    const std::vector<Camera*>& cameras() const { return _cameras; }

    /// Bounds of every renderer, then visibility against every enabled camera, then the callbacks of what changed.
    void UpdateVisibility();
    /// Fills the draw list of every camera in order and lets `backend` draw it.
    void DrawCameras(RenderBackend& backend, int width, int height);

    RenderStats stats;

    /// Every member, written out (the registries and the scratch buffers by count, the statistics by value): two worlds
    /// with the same digest are alike.
    std::string Digest() const;

private:
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
    };
    std::vector<Change> _changes;
    std::vector<Frustum> _frusta;
    std::vector<uint32_t> _masks;
    std::vector<Camera*> _cameraOrder;
    DrawList _list;
};

}  // namespace Engine
