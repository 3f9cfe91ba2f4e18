#pragma once
// The stored preferences in memory, a member of the engine state (engine/core/engine_state.h). Only player_prefs.cpp
// and the engine state see it.
#include <map>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace Engine {

struct PlayerPrefsState {
    using Value = std::variant<int, float, std::string>;

    /// An entry of the file this build cannot read, kept so that a save writes it back unchanged.
    struct KeptEntry {
        nlohmann::json raw;   // exactly as it was found
        std::string problem;  // why it cannot be read
        bool operator==(const KeptEntry&) const = default;
    };

    bool loaded = false;
    bool readOnly = false;
    std::map<std::string, Value> values;
    std::map<std::string, KeptEntry> kept;
    std::set<std::string> keptChanged;  // kept keys set or deleted in memory since the load
    std::string fileProblem;
    std::string blocked;

    bool operator==(const PlayerPrefsState&) const = default;
};

}  // namespace Engine
