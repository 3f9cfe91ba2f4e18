/*
 * Claims the data folder, moves the stored profile aside and then drops the loaded preferences.
 * The claim comes first, so nothing is touched when it fails.
 */
#include "app/prefs_reset.h"

#include <ostream>
#include <string>

#include <sys/stat.h>

#include "app/data_folder_claim.h"
#include "engine/core/player_prefs.h"
#include "engine/core/stored_file.h"

namespace App {

int RunPrefsReset(std::ostream& out, std::ostream& err) {
    if (const std::string problem = ClaimDataFolder(); !problem.empty()) {
        err << "crowd: " << problem << "\n";
        return 1;
    }
    const std::string path = Engine::PlayerPrefs::FilePath();
    struct stat info {};
    // lstat does not follow links, so a link whose target is missing still counts as a profile.
    if (::lstat(path.c_str(), &info) != 0) {
        out << "crowd: there is no profile to reset (" << path << " does not exist)\n";
        return 0;
    }
    std::string why;
    const auto aside = Engine::SetAside(path, "reset", &why);
    if (!aside) {
        err << "crowd: the profile " << path << " cannot be set aside: " << why << "\n";
        return 1;
    }
    // Done only after the move has succeeded; a failed move leaves the loaded preferences as they
    // were.
    Engine::PlayerPrefs::Unload();
    out << "crowd: the profile was set aside as " << aside->string() << "; the next start begins a new profile\n";
    return 0;
}

}  // namespace App
