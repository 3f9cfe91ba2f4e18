#pragma once
// Until the profile's users exist: the little a player needs of its user.
#include <string>

namespace Gameplay {

struct PlayerUser {
    std::string Nickname;
};

/// The local user and the generator of bot users.
PlayerUser LocalPlayerUser();
PlayerUser NextRandomBotUser();
/// Resets the colour sequence of bot skins with the local user's colour as the first used one.
void ResetBotColorSequence();

}  // namespace Gameplay
