#pragma once
// Options shared by every command of the program.
#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct CommonOptions {
    std::string dataDir;  // empty: the user data folder
    /// The game's resources folder (its config/ beside it); empty: the installed copy, else the one beside the build.
    std::string resourcesDir;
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

/// The value of --seed: decimal digits only, 0 to 2^64 - 1 (no sign, no hexadecimal, no wrap-around); none otherwise.
std::optional<uint64_t> ParseSeed(const std::string& text);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// A window size "WIDTHxHEIGHT" in pixels, each 16 to 8192 decimal digits only ("540x960"); none otherwise.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

/// A finite decimal number from low to high ("inf", "nan" and "1e999" are refused); none otherwise.
std::optional<double> ParseFiniteNumber(const std::string& text, double low, double high);

}  // namespace App
