#pragma once
// The engine's one context: the place that knows every engine subsystem and brings them all back to a fresh program's
// state in one call. The areas keep their state in the engine state (engine/core/engine_state.h: runtime, scenes,
// time, random, templates, screen, graphics, cameras and renderers, overlay, input, the canvases' pointers, audio
// listeners, physics world, 3D colliders, stored preferences, storage report), which a reset replaces whole; the audio
// device and its mixer live for the program and have their own reset, called from here. The game registers the resets
// of its own single-instance state here once, at start-up, so that one Reset also forgets the game's memory.
//
//   Engine::EngineContext::Reset();   // a test case, a command or a benchmark starts a run from here
#include <functional>
#include <string>

namespace Engine {

class EngineContext {
public:
    /// Destroys every object of every scene (their hooks still see a complete engine), then runs the game's registered
    /// resets in registration order, then replaces the engine state with a fresh one: templates and scene builders
    /// forgotten, time and routines cleared, the random generator at its unseeded state, input emptied, the screen
    /// back to the headless 1080 x 1920 (an open window keeps its size), the lighting and the visibility pass at their
    /// defaults (an attached GPU stays), the overlay empty, the stored preferences (but whether they are read-only) and
    /// the storage report forgotten in memory (what was saved stays on disk), a new physics world with the engine's
    /// default layers, no camera, renderer, 3D collider or audio listener, no pointer held by a canvas; then the audio
    /// device closed, the master volume 1 and the silent audio clock at zero. The data folder's path, the log's sink
    /// and level, and the registered resets themselves are kept. Main thread only; never from inside a frame.
    static void Reset();

    /// Adds a reset of game state that Reset runs after the scenes are emptied. `name` says what it forgets (shown
    /// by RegisteredResets). Registering a name twice keeps the first.
    static void AddReset(const std::string& name, std::function<void()> reset);
    /// The names of the registered resets, in the order Reset runs them.
    static std::string RegisteredResets();
};

}  // namespace Engine
