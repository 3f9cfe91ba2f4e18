#pragma once
// The storage failures told this run, a member of the engine state (engine/core/engine_state.h). Only
// storage_report.cpp and the engine state see it.
#include <string>
#include <vector>

namespace Engine {

struct StorageReportState {
    std::vector<std::string> told;     // every line told, each once
    std::vector<std::string> unshown;  // told but not yet shown to the player
    std::string firstFailure;

    bool operator==(const StorageReportState&) const = default;
};

}  // namespace Engine
