#pragma once
// Internal to engine/render: the set of enabled renderers, the visibility pass and the hand-over to the GPU backend.
// Other folders use graphics.h.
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
    static RenderWorld& Get();

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    const std::vector<Renderer*>& renderers() const { return _renderers; }

    /// Bounds of every renderer, then visibility against every enabled camera, then the callbacks of what changed.
    void UpdateVisibility();
    /// Fills the draw list of every camera in order and lets the backend draw it (no-op headless).
    void DrawCameras(int width, int height);

    RenderBackend* backend = nullptr;
    RenderStats stats;

private:
    std::vector<Renderer*> _renderers;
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
