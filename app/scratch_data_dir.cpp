#include "app/scratch_data_dir.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "foundation/game_state.h"

namespace App {
namespace {

/// Drops what was read of the current folder, as a new program would start.
void ForgetProfile() {
    Brimlark::ReplaceGameState(std::make_unique<Brimlark::GameState>()).reset();  // the assets and the store with it
    Engine::PlayerPrefs::Unload();
}

}  // namespace

ScratchDataDir::ScratchDataDir() : _previous(Engine::DataFolder::Path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowd-profile-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` names the real folder once the call
    // succeeds.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary profile folder " + pattern + ": " + std::strerror(errno));
    _dir = pattern;
    ForgetProfile();
    Engine::DataFolder::SetPath(_dir);
}

ScratchDataDir::~ScratchDataDir() {
    ForgetProfile();
    Engine::DataFolder::SetPath(_previous);
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

}  // namespace App
