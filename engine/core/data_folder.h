#pragma once
// The user data folder, where the profile and the settings live: --data-dir, else $XDG_DATA_HOME/crowd, else
// <home>/.local/share/crowd, the home taken from $HOME or, without it, from the password database (never a shared
// temporary folder). The folder is made with mode 700 and must be this user's own; one copy of the game at a time
// holds its lock.
//
//   if (const std::string problem = DataFolder::Problem(); !problem.empty()) ...   // nothing can be kept there
//   if (DataFolder::Lock() == DataFolder::LockResult::InUse) ...                  // another copy plays on it
#include <filesystem>
#include <string>

namespace Engine {

class DataFolder {
public:
    /// The folder's path (not created by this call).
    static const std::filesystem::path& Path();
    /// Moves the data folder (--data-dir, tests); releases the lock of the old one and forgets its checks.
    static void SetPath(std::filesystem::path dir);

    /// Creates the folder (and missing parents) with mode 700 if needed, then checks it. Empty when it can be used;
    /// else one line saying why not ("/x/crowd is not a folder", "... belongs to another user"). Checked once per path.
    static const std::string& Problem();

    enum class LockResult {
        Taken,   // this process holds the folder (also when it already did)
        InUse,   // another process holds it
        Failed,  // the lock file could not be made (LockProblem says why)
    };
    /// Takes the advisory lock that keeps a second copy of the game from saving over this one's profile. Held until
    /// Unlock, SetPath or the end of the process.
    static LockResult Lock();
    static const std::string& LockProblem();
    static bool Locked();
    static void Unlock();
};

}  // namespace Engine
