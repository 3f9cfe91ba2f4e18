/*
 * Runs the frame's render phase and the offscreen capture on the backend held in the engine's
 * graphics state. A frame goes from the visibility pass to the cameras and then the overlay,
 * filling the render world's statistics on the way. A screenshot takes the same route between
 * BeginOffscreen and EndOffscreen, and its pixels then pass through the PNG encoder to disk.
 * Drawing needs an earlier successful AttachGpu; without it a capture fails.
 */
#include "engine/render/graphics.h"

#include <chrono>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/core/stored_file.h"
#include "engine/render/gl_backend.h"
#include "engine/render/graphics_state.h"
#include "engine/render/overlay.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace Engine {

// Defined here, where gl_backend.h is included: the header only forward-declares GlBackend, and
// unique_ptr needs the complete type to delete it.
GraphicsState::GraphicsState() = default;
GraphicsState::~GraphicsState() = default;

namespace {
GraphicsState& State() { return *CurrentEngineState().graphics; }
}  // namespace

namespace {
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

void Graphics::RenderFrame() {
    auto& world = RenderWorld::Get();
    GlBackend* const gpu = State().gpu.get();
    const auto begun = Clock::now();
    if (gpu || State().visibilityWithoutGpu) world.UpdateVisibility();
    world.stats.visibilityMs = MsSince(begun);
    // Nothing is drawn, so these counters go to zero instead of keeping an earlier frame's
    // numbers. The queued overlay commands still have to be marked drawn: the next command
    // restarts the list only once that mark is set, so directly queued ones would pile up frame
    // after frame.
    if (!gpu) {
        world.stats.instances = world.stats.drawCalls = world.stats.overlayDrawCalls = 0;
        world.stats.triangles = 0;
        Overlay::MarkDrawn();
        return;
    }
    world.DrawCameras(*gpu, Screen::width(), Screen::height());
    const auto overlay = Clock::now();
    gpu->DrawOverlay(Screen::width(), Screen::height());
    world.stats.overlayMs = MsSince(overlay);
}

bool Graphics::visibilityWithoutGpu() { return State().visibilityWithoutGpu; }
void Graphics::SetVisibilityWithoutGpu(bool run) { State().visibilityWithoutGpu = run; }

bool Graphics::HasGpu() { return State().gpu != nullptr; }
Lighting& Graphics::lighting() { return State().lighting; }
const RenderStats& Graphics::stats() { return RenderWorld::Get().stats; }

bool Graphics::AttachGpu(bool gles) {
    std::string error;
    auto gpu = GlBackend::Create(gles, error);
    if (!gpu) {
        Log::Error(Str("Renderer: ", error));
        return false;
    }
    // Reached only with a fully built backend: a failed Create leaves the one already held in
    // place.
    State().gpu = std::move(gpu);
    return true;
}

void Graphics::DetachGpu() { State().gpu.reset(); }

bool Graphics::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    auto& world = RenderWorld::Get();
    GlBackend* const gpu = State().gpu.get();
    if (!gpu) {
        Log::Error("Screenshot: no GPU context is open (run with a window, hidden or not)");
        return false;
    }
    width = Screen::width();
    height = Screen::height();
    // Visibility is worked out again whatever visibilityWithoutGpu says, so the capture does not
    // depend on a frame having run before.
    world.UpdateVisibility();
    if (!gpu->BeginOffscreen(width, height)) return false;
    world.DrawCameras(*gpu, width, height);
    gpu->DrawOverlay(width, height);
    gpu->EndOffscreen(rgba);
    return true;
}

bool Graphics::WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height,
                        std::string* problem) {
    // The product is taken in size_t rather than int, so large pictures do not overflow it. A 2 x
    // 2 picture needs 16 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (problem) *problem = "there is no picture to write";
        return false;
    }
    // Encoded in memory, then written through a temporary file: a failed write leaves no empty or partial file.
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb takes; the target string
    // arrives through `context` and grows by each chunk.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        if (problem) *problem = "the picture cannot be encoded as PNG";
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return WriteFileAtomically(path, png, problem);
}

bool Graphics::CaptureScreenshot(const std::filesystem::path& path, std::string* problem) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPixels(rgba, width, height)) {
        if (problem) *problem = "the picture cannot be read back from the GPU";
        return false;
    }
    return WritePng(path, rgba, width, height, problem);
}

}  // namespace Engine
