#pragma once
// The shipped data the program runs on: found before any command starts, so that a missing folder stops the program
// with one line rather than a match with nothing in it.
#include <filesystem>
#include <ostream>

namespace App {

/// Finds the resources (chosen: --resources DIR, or empty for the usual places) and makes the engine read them.
/// When there are none, writes one line to err naming every place looked in, and returns false.
bool UseGameData(const std::filesystem::path& chosen, std::ostream& err);

}  // namespace App
