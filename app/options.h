#pragma once
// Options shared by every command of the program.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct CommonOptions {
    std::string dataDir;  // empty: the user data folder
    /// Seed of the one random generator. Headless commands use 1 when none is given (a run is a function of its
    /// seed); the window draws a fresh one so that every session plays differently.
    uint64_t seed = 1;
    bool seedGiven = false;
    /// Lowest level of log lines written to standard error: "info", "warning" (the default) or "error".
    std::string logLevel = "warning";
    /// The generator's city of this seed instead of the committed default map.
    std::optional<uint64_t> citySeed;
};

/// Applies the data folder and the seed to the engine.
void ApplyCommonOptions(const CommonOptions& options);

}  // namespace App
