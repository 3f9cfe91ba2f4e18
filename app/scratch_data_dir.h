#pragma once
// A fresh profile in a private temporary folder for as long as the object lives: the data folder is switched to a new
// folder that only this user can open (mkdtemp, mode 0700), everything read of the previous profile is forgotten, as
// a new program would start, and on destruction the folder is removed and the previous one put back. Runs that must
// never touch the player's profile and must repeat for a seed (screenshots, measurements) play inside one.
//
//   const App::ScratchDataDir scratch;  // throws std::runtime_error when no temporary folder can be made
#include <filesystem>

namespace App {

class ScratchDataDir {
public:
    /// Makes the folder under the system's temporary folder and switches to it. Throws std::runtime_error, naming the
    /// folder and the cause, when it cannot be made.
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    /// The private folder in use.
    const std::filesystem::path& Path() const { return _dir; }

private:
    std::filesystem::path _previous, _dir;
};

}  // namespace App
