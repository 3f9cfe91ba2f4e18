#pragma once
// The graphics backend's settings and its GPU, a member of the engine state (engine/core/engine_state.h). Only
// graphics.cpp and the engine state see it. The GPU (its GL resources) belongs to the window's GL context, which
// outlives a run: a new run takes it over from the last one.
#include <memory>

#include "engine/render/graphics.h"

namespace Engine {

class GlBackend;

struct GraphicsState {
    GraphicsState();
    ~GraphicsState();
    GraphicsState(const GraphicsState&) = delete;
    GraphicsState& operator=(const GraphicsState&) = delete;

    Lighting lighting;
    std::unique_ptr<GlBackend> gpu;
    bool visibilityWithoutGpu = true;

    bool operator==(const GraphicsState&) const = default;
};

}  // namespace Engine
