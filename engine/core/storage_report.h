#pragma once
// What went wrong with the stored files during this run, told once each: to the log as it happens, on the window's
// screen (TakeUnshown), and in the command's exit code (FirstFailure). A warning is something kept aside with the run
// going on normally; a failure is something the player asked to keep that was not kept.
#include <string>
#include <vector>

namespace Engine {

class StorageReport {
public:
    /// Logs the line as a warning, once per distinct line.
    static void Warning(const std::string& line);
    /// Logs the line as an error, once per distinct line; the run's saves count as failed from now on.
    static void Failure(const std::string& line);
    /// The first failure of the run, empty when there was none.
    static const std::string& FirstFailure();
    /// Lines (warnings and failures) not yet handed out, oldest first; each is handed out once.
    static std::vector<std::string> TakeUnshown();
    /// Forgets everything told (a new run).
    static void Reset();
};

}  // namespace Engine
