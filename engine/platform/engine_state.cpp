// The engine state's making and unmaking: the one place that sees every area's state (engine/core/engine_state.h).
#include "engine/core/engine_state.h"

#include "engine/audio/audio_state.h"
#include "engine/core/player_prefs_state.h"
#include "engine/core/random_state.h"
#include "engine/core/runtime_internal.h"
#include "engine/core/storage_report_state.h"
#include "engine/core/templates_state.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/input/pointer_dispatch_state.h"
#include "engine/physics/collider3d_state.h"
#include "engine/physics/physics_world.h"
#include "engine/render/graphics_state.h"
#include "engine/render/overlay_state.h"
#include "engine/render/render_world.h"
#include "engine/render/screen_state.h"

namespace Engine {
namespace {

/// Whether two states of one area are alike, every member compared: by their digests where members cannot be
/// compared (functions, Box2D objects), else member by member.
template <class State>
bool Alike(const State& a, const State& b) {
    if constexpr (requires { a.Digest(); }) {
        return a.Digest() == b.Digest();
    } else {
        return a == b;
    }
}

}  // namespace

// The order of the members: each area is built after those it may use, the runtime (whose scenes hold the objects)
// last.
EngineState::EngineState()
    : storageReport(std::make_unique<StorageReportState>()),
      playerPrefs(std::make_unique<PlayerPrefsState>()),
      random(std::make_unique<RandomState>()),
      time(std::make_unique<TimeState>()),
      templates(std::make_unique<TemplatesState>()),
      screen(std::make_unique<ScreenState>()),
      graphics(std::make_unique<GraphicsState>()),
      renderWorld(std::make_unique<RenderWorld>()),
      overlay(std::make_unique<OverlayState>()),
      input(std::make_unique<InputState>()),
      pointerDispatch(std::make_unique<PointerDispatchState>()),
      audio(std::make_unique<AudioState>()),
      physics(std::make_unique<PhysicsInternal::World>()),
      colliders3d(std::make_unique<Collider3DState>()),
      runtime(std::make_unique<RuntimeState>()) {}

EngineState::~EngineState() {
    // The objects go first, while every area is whole, so that their destruction hooks still find what they were made
    // with; the members then go in reverse order.
    if (runtime) CoreAccess::DestroyScenesObjects(*runtime);
    runtime.reset();
    colliders3d.reset();
    physics.reset();
    audio.reset();
    pointerDispatch.reset();
    input.reset();
    overlay.reset();
    renderWorld.reset();
    graphics.reset();
    screen.reset();
    templates.reset();
    time.reset();
    random.reset();
    playerPrefs.reset();
    storageReport.reset();
}

std::vector<std::string> EngineState::DifferencesFrom(const EngineState& other) const {
    std::vector<std::string> areas;
    const auto compare = [&](const char* name, const auto& mine, const auto& theirs) {
        if (!Alike(*mine, *theirs)) areas.emplace_back(name);
    };
    compare("storage report", storageReport, other.storageReport);
    compare("player prefs", playerPrefs, other.playerPrefs);
    compare("random", random, other.random);
    compare("time", time, other.time);
    compare("templates", templates, other.templates);
    compare("screen", screen, other.screen);
    compare("graphics", graphics, other.graphics);
    compare("render world", renderWorld, other.renderWorld);
    compare("overlay", overlay, other.overlay);
    compare("input", input, other.input);
    compare("pointer dispatch", pointerDispatch, other.pointerDispatch);
    compare("audio", audio, other.audio);
    compare("physics", physics, other.physics);
    compare("3D colliders", colliders3d, other.colliders3d);
    compare("runtime", runtime, other.runtime);
    return areas;
}

}  // namespace Engine
