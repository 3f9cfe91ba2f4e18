#pragma once
// The names of the preferences store's protected entries, as the profile writes them (the store keeps only their
// hashes). Tools use it to show protected entries by name.
#include <string>
#include <vector>

#include "profile/score.h"
#include "profile/user_local.h"

namespace Data {

/// "Users_Local_" + the name of every score: "Users_Local_Experience".
inline std::vector<std::string> ProtectedStoreKeys() { return {UserLocal::ScoreKey(Score::Experience)}; }

}  // namespace Data
