/*
 * Hands the engine context one named callback for each piece of state the game keeps between runs.
 * The callbacks capture nothing and reach their state only when they run, so registering does not
 * load or create it.
 */
#include "foundation/game_resets.h"

#include "engine/platform/engine_context.h"
#include "foundation/crypto.h"
#include "foundation/localizator.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"
#include "foundation/singleton_asset.h"
#include "foundation/singleton_behaviour.h"

namespace Brimlark {

void RegisterGameResets() {
    using Engine::EngineContext;
    // The store before the assets: an asset read after it would initialise the store again.
    EngineContext::AddReset("preferences store", [] { SavePrefs::Unload(); });
    // ResetKeys also unloads the SecurityKey asset, so the cached copy of its KEY and the asset go
    // together.
    EngineContext::AddReset("cipher keys", [] { Crypto::Crypto::ResetKeys(); });
    EngineContext::AddReset("data assets", [] { DataAsset::UnloadAll(); });
    EngineContext::AddReset("translations table", [] { Localizator::Unload(); });
    EngineContext::AddReset("singleton quit flags", [] { ClearSingletonQuitFlags(); });
    EngineContext::AddReset("profile saver", [] { ProfileSaver::Uninstall(); });
    EngineContext::AddReset("scene loader's initializer", [] { Scenes::ScenesController::ClearFinishLoads(); });
}

}  // namespace Brimlark
