#pragma once
// The engine's state in one object: every area that lives for one run (a command, a test case, a benchmark) keeps its
// state in a member here, and reaches it through CurrentEngineState(). A run starts from a fresh one
// (EngineContext::Reset replaces the whole object), so nothing of the last run is left behind by a forgotten reset.
//
// The members are built in the order they are declared and destroyed in reverse: the runtime, whose scenes hold the
// game's objects, is built last and goes first, so that the objects' destruction hooks still see every other area.
// The object is built and destroyed in engine/platform/engine_state.cpp, the one place that sees every area's state.
//
// Kept outside, because they outlive a run: the log's sink and level, the data folder's path and lock, the window and
// its GL context (with the input devices opened for it), the audio device and its mixer (voices, master volume and the
// silent clock, which the audio thread reads), Box2D's block heap, the caches of loaded fonts, and the counters of
// object, mesh and texture ids.
//
//   Engine::Time::State() == *Engine::CurrentEngineState().time
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct StorageReportState;
struct PlayerPrefsState;
struct RandomState;
struct TimeState;
struct TemplatesState;
struct ScreenState;
struct GraphicsState;
class RenderWorld;
struct OverlayState;
struct InputState;
struct PointerDispatchState;
struct AudioState;
struct Collider3DState;
struct RuntimeState;
namespace PhysicsInternal {
class World;
}

struct EngineState {
    /// Builds every area's state fresh, in the order of the members below.
    EngineState();
    /// Destroys the areas' state in reverse order: the runtime's scenes and their objects first.
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    /// The names of the areas whose state differs from `other`'s, every member of each compared; empty when the two
    /// are alike.
    std::vector<std::string> DifferencesFrom(const EngineState& other) const;

    std::unique_ptr<StorageReportState> storageReport;
    std::unique_ptr<PlayerPrefsState> playerPrefs;
    std::unique_ptr<RandomState> random;
    std::unique_ptr<TimeState> time;
    std::unique_ptr<TemplatesState> templates;
    std::unique_ptr<ScreenState> screen;
    std::unique_ptr<GraphicsState> graphics;
    std::unique_ptr<RenderWorld> renderWorld;  // the enabled cameras and renderers
    std::unique_ptr<OverlayState> overlay;
    std::unique_ptr<InputState> input;
    std::unique_ptr<PointerDispatchState> pointerDispatch;  // the pointers the UI's canvases hold
    std::unique_ptr<AudioState> audio;
    std::unique_ptr<PhysicsInternal::World> physics;
    std::unique_ptr<Collider3DState> colliders3d;
    std::unique_ptr<RuntimeState> runtime;
};

/// The state of the run going on: made fresh on first use if no run has made one yet. Main thread only.
EngineState& CurrentEngineState();

/// Makes `fresh` the current state and gives back the one it replaces (null if none), for the caller to destroy once
/// the new one is in place. Main thread only; never from inside a frame.
std::unique_ptr<EngineState> ReplaceEngineState(std::unique_ptr<EngineState> fresh);

}  // namespace Engine
