#pragma once
// `crowd prefs reset`: a new profile on purpose. The stored file is set aside under a new name, never deleted, so the
// old profile can still be brought back by renaming it.
#include <iosfwd>

namespace App {

/// Sets the profile file aside and prints one line naming where it went; with no profile, says so. Returns 0, or 1
/// with one line on `err` when the folder cannot be claimed or the file cannot be moved.
int RunPrefsReset(std::ostream& out, std::ostream& err);

}  // namespace App
