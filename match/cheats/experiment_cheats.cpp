/*
 * Reads and flips a stored preference that selects full or partial pre-spawning, and shows it on
 * an optional label.
 */
#include "match/cheats/experiment_cheats.h"

#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"

namespace Utils::Cheats {

bool ExperimentCheats::IsPreSpawnAll() { return Brimlark::SavePrefs::GetInt(keyPreSpawnAll, 0) > 0; }

void ExperimentCheats::Awake() {
    if (labelPreSpawnAll) labelPreSpawnAll = IsPreSpawnAll() ? "PreSpawn: All" : "PreSpawn: Part";
}

void ExperimentCheats::SwitchPreSpawnAll() {
    // Stored before the restart, so the scene that comes up reads the new value; the label is not
    // touched here.
    Brimlark::SavePrefs::SetInt(keyPreSpawnAll, 1 - Brimlark::SavePrefs::GetInt(keyPreSpawnAll, 0));
    if (Scenes::ScenesController* loader = Scenes::ScenesController::Instance()) loader->Restart();
}

}  // namespace Utils::Cheats
