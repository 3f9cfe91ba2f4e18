#pragma once
// The engine's one context: the place that knows every engine subsystem and brings them all back to a fresh program's
// state in one call. The subsystems keep their state in their own areas (runtime, templates, scenes, time, random,
// physics world, input, screen, audio, overlay, stored preferences, storage report); this is the one list of them,
// in the order they are taken down. The game registers the resets of its own single-instance state here once, at
// start-up, so that one Reset also forgets the game's memory.
//
//   Engine::EngineContext::Reset();   // a test case, a command or a benchmark starts a run from here
#include <functional>
#include <string>

namespace Engine {

class EngineContext {
public:
    /// Destroys every object of every scene (their hooks still see a complete engine), then runs the game's registered
    /// resets in registration order, then resets the engine's subsystems: templates and scene builders forgotten,
    /// time and routines cleared, the random generator at its unseeded state, a new physics world with the engine's
    /// default layers, input emptied, the screen back to the headless 1080 x 1920 (an open window keeps its size), the
    /// silent audio clock at zero, the overlay empty, the stored preferences and the storage report forgotten in
    /// memory (what was saved stays on disk). The data folder's path, the log's sink and level, and the registered
    /// resets themselves are kept. Main thread only; never from inside a frame.
    static void Reset();

    /// Adds a reset of game state that Reset runs after the scenes are emptied. `name` says what it forgets (shown
    /// by RegisteredResets). Registering a name twice keeps the first.
    static void AddReset(const std::string& name, std::function<void()> reset);
    /// The names of the registered resets, in the order Reset runs them.
    static std::string RegisteredResets();
};

}  // namespace Engine
