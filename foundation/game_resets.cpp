#include "foundation/game_resets.h"

#include "engine/platform/engine_context.h"
#include "foundation/crypto.h"
#include "foundation/game_state.h"
#include "foundation/localizator.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"

namespace Brimlark {

void RegisterGameResets() {
    using Engine::EngineContext;
    // The store before the assets: an asset read after it would initialise the store again.
    EngineContext::AddReset("preferences store", [] { SavePrefs::Unload(); });
    EngineContext::AddReset("cipher keys", [] { Crypto::Crypto::ResetKeys(); });
    EngineContext::AddReset("translations table", [] { Localizator::Unload(); });
    EngineContext::AddReset("profile saver", [] { ProfileSaver::Uninstall(); });
    EngineContext::AddReset("scene loader's initializer", [] { Scenes::ScenesController::ClearFinishLoads(); });
    // The game's state goes whole: every singleton's instance and quit flag, every data asset, every service slot.
    EngineContext::AddReset("game state", [] { ReplaceGameState(std::make_unique<GameState>()).reset(); });
}

}  // namespace Brimlark
