#pragma once
// `crowd analytics show`: the events of the data folder's analytics file counted by name (sorted by name), with the
// number of sessions. A line that is not an event is reported on `err` with its line number and skipped.
#include <filesystem>
#include <iosfwd>

namespace App {

/// Reads `file` (the data folder's analytics file when empty). Returns 0 (also for a file that does not exist yet,
/// or that holds damaged lines); 1 with one line on `err` when the file cannot be read.
int RunAnalyticsShow(std::ostream& out, std::ostream& err, const std::filesystem::path& file = {});

}  // namespace App
