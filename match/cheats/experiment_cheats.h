#pragma once
// ExperimentCheats: the developer panel's button for the creep pre-spawn experiment. The stored flag picks how many
// creeps the population pre-spawns when a gameplay scene comes up: all of them, or the usual part.
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace Utils::Cheats {

class ExperimentCheats : public Engine::Component {
public:
    /// Key of the flag in the preferences store (plain int, 0 or 1, default 0).
    static constexpr const char* keyPreSpawnAll = "Experiment_PreSpawnAll";

    /// The button's label, when the panel has one: "PreSpawn: All" or "PreSpawn: Part", set at creation.
    std::optional<std::string> labelPreSpawnAll;

    /// True when the stored flag is above 0.
    static bool IsPreSpawnAll();

    /// Shows the stored flag on the label, if there is one.
    void Awake() override;
    /// Stores 1 - the current flag (0 becomes 1, 1 becomes 0), then restarts the current scene so the population
    /// pre-spawns under the new setting.
    void SwitchPreSpawnAll();
};

}  // namespace Utils::Cheats
