#include "foundation/game_resets.h"

#include "engine/platform/engine_context.h"
#include "foundation/game_state.h"

namespace Brimlark {

void RegisterGameResets() {
    // The game's state goes whole: the preferences store, the cipher keys, the translations, the profile saver's hooks,
    // the loader's initializer, every singleton's instance and quit flag, every data asset, every service slot. The
    // fresh state is current before the old one goes, so nothing its slots' destructors do reaches the old run.
    Engine::EngineContext::AddReset("game state", [] { ReplaceGameState(std::make_unique<GameState>()).reset(); });
}

}  // namespace Brimlark
