#include "engine/platform/engine_context.h"

#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine_state.h"
#include "engine/core/player_prefs_state.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"
#include "engine/render/graphics_state.h"
#include "engine/render/screen_state.h"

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

    // What outlives the run goes over to the fresh state: an open window's size and the GPU of its GL context, and
    // whether the stored preferences may be saved (that goes with the data folder's lock, which stays).
    EngineState& used = CurrentEngineState();
    auto fresh = std::make_unique<EngineState>();
    if (Window::IsOpen()) *fresh->screen = *used.screen;
    fresh->graphics->gpu = std::move(used.graphics->gpu);
    fresh->playerPrefs->readOnly = used.playerPrefs->readOnly;
    ReplaceEngineState(std::move(fresh)).reset();

    // The audio device and its mixer live for the program, outside the engine state (the audio thread reads the
    // mixer): the device is closed, the master volume and the silent clock start over.
    Audio::Reset();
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
