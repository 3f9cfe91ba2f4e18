#pragma once
// Before a command touches the profile it claims the data folder: the folder must be usable, and only one copy of the
// game at a time may keep its profile there (an advisory lock that the process holds until it ends).
#include <string>

namespace App {

/// For the headless commands that save (simulate, screenshot, prefs reset): empty when the folder is claimed, else
/// the one line to print before exiting non-zero.
std::string ClaimDataFolder();

/// For the window: a folder another copy holds is played on without saving, and the window says so (where, and why).
/// A folder that cannot be used at all is told by the first save.
void ClaimDataFolderForWindow();

}  // namespace App
