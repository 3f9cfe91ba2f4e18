#include "engine/platform/engine_context.h"

#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/storage_report.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/window.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

struct GameReset {
    std::string name;
    std::function<void()> reset;
};

std::vector<GameReset>& GameResets() {
    static std::vector<GameReset> resets;
    return resets;
}

}  // namespace

void EngineContext::Reset() {
    Runtime::Reset();  // the objects go first, so their destruction hooks still see what they were made with
    for (const GameReset& entry : GameResets()) entry.reset();
    Templates::Clear();
    SceneManager::UnregisterAll();
    Random::ResetState();
    Physics2D::ConfigureLayers({});  // the engine's own layers until the game configures its own
    Physics2D::Reset();
    Input::Reset();
    if (!Window::IsOpen()) Screen::ResetToHeadless();  // an open window keeps its size
    Audio::Reset();
    Overlay::Clear();
    PlayerPrefs::Unload();
    StorageReport::Reset();
}

void EngineContext::AddReset(const std::string& name, std::function<void()> reset) {
    for (const GameReset& entry : GameResets())
        if (entry.name == name) return;
    GameResets().push_back({name, std::move(reset)});
}

std::string EngineContext::RegisteredResets() {
    std::string names;
    for (const GameReset& entry : GameResets()) names += (names.empty() ? "" : ", ") + entry.name;
    return names;
}

}  // namespace Engine
