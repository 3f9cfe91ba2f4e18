/*
 * Turns the state of the data folder into a refusal text for headless commands, or into blocked
 * saves for the window.
 */
#include "app/data_folder_claim.h"

#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"

namespace App {

std::string ClaimDataFolder() {
    using Engine::DataFolder;
    if (const std::string& problem = DataFolder::Problem(); !problem.empty()) return problem;
    switch (DataFolder::Lock()) {
        case DataFolder::LockResult::Taken: return {};
        case DataFolder::LockResult::InUse:
            return DataFolder::LockProblem() + "; close it first, or give this run its own folder with --data-dir";
        case DataFolder::LockResult::Failed: return DataFolder::LockProblem();
    }
    // Each result above returns by itself; a new LockResult without a case would end here and
    // count as claimed.
    return {};
}

void ClaimDataFolderForWindow() {
    using Engine::DataFolder;
    if (!DataFolder::Problem().empty()) return;
    // Taken and Failed both leave saves unblocked.
    if (DataFolder::Lock() != DataFolder::LockResult::InUse) return;
    // The first save tells it, on screen and in the log, once.
    Engine::PlayerPrefs::BlockSaves(DataFolder::LockProblem());
}

}  // namespace App
