#pragma once
// Options shared by every command of the program.
#include <cstdint>
#include <string>

namespace App {

struct CommonOptions {
    std::string dataDir;  // empty: the user data folder
    uint64_t seed = 0;
    bool seedGiven = false;
};

/// Applies the data folder and the seed to the engine.
void ApplyCommonOptions(const CommonOptions& options);

}  // namespace App
