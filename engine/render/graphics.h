#pragma once
// The render system's public face: the frame's render phase, the scene light, statistics and screenshots.
//
// Every frame the runtime's render phase (Graphics::RenderFrame) runs the visibility pass over every enabled renderer
// against every enabled camera — with or without a window — and, when a GPU context is open, draws each camera (lower
// `depth` first) and then the overlay (overlay.h). Headless it draws nothing but still sends the visibility callbacks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

/// The one directional light of the flat-shaded look.
struct Lighting {
    /// Direction the light travels, world space (up is -z, so +z points down); normalised when used.
    glm::vec3 direction{0.45f, 0.35f, 1.0f};
    /// Share of the colour every face gets, 0..1; typically 0.5.
    float ambient = 0.5f;
    /// Share added for a face turned full toward the light, 0..1; typically 0.55.
    float diffuse = 0.55f;

    bool operator==(const Lighting&) const = default;
};

/// Counts of the last frame, for the HUD's debug line and the benchmarks.
struct RenderStats {
    int renderers = 0;         ///< enabled renderers on active objects
    int visibleRenderers = 0;  ///< seen by at least one camera
    int instances = 0;         ///< instances handed to the GPU (0 headless)
    int drawCalls = 0;         ///< draws issued (0 headless)
    int overlayDrawCalls = 0;  ///< of those, the overlay's (UI canvases, texts and quads over the 3D picture)
    int64_t triangles = 0;     ///< triangles drawn (0 headless)
    int vertices = 0;          ///< vertices the GPU ran its vertex stage on, instances counted (0 headless)
    /// Wall milliseconds of the last render phase's stages on the calling thread (for the benchmarks; a software
    /// rasterizer shades vertices inside the draw calls, so `submitMs` holds that too): the visibility pass, filling
    /// the draw lists, the cameras' draw calls and the overlay (its painters and draws).
    double visibilityMs = 0, drawListMs = 0, submitMs = 0, overlayMs = 0;
};

class Graphics {
public:
    /// The runtime's render phase: visibility pass, then drawing when a GPU context is open.
    static void RenderFrame();
    /// Whether the render phase runs the visibility pass (every renderer's bounds and the OnBecameVisible /
    /// OnBecameInvisible callbacks) while no GPU context is open; on by default, so that "off screen" means the same
    /// with and without a window. A headless run whose rules never ask a renderer whether it is seen turns it off and
    /// saves that work every frame; renderers then keep the visibility they last had. With a GPU the pass always runs.
    static bool visibilityWithoutGpu();
    static void SetVisibilityWithoutGpu(bool run);
    /// True while a GPU context is open (a window, hidden or not).
    static bool HasGpu();
    /// The scene light; change it at any time.
    static Lighting& lighting();
    static const RenderStats& stats();

    /// Renders the current scene (cameras and overlay) offscreen at the screen's size and writes it as a PNG file.
    /// Returns false, with the cause in *problem, when no GPU context is open or the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path, std::string* problem = nullptr);
    /// Renders the current scene offscreen and returns its pixels, RGBA, rows top first. False without a GPU.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// For the window: starts drawing into the current OpenGL context once it is created (`gles`: an OpenGL ES 3.0
    /// context, else desktop 3.3 core). False, logging the cause, when the shaders cannot be built.
    static bool AttachGpu(bool gles);
    /// For the window: frees the GPU objects while the context is still current; afterwards only culling runs.
    static void DetachGpu();

    /// Writes RGBA pixels (rows top first) as a PNG file, atomically (a failed write leaves nothing behind); false
    /// with the reason in *problem when it cannot be written.
    static bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height,
                         std::string* problem = nullptr);
};

}  // namespace Engine
