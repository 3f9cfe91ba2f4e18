#pragma once
// The local user and the colour of a match player's skin, as the interface's widgets read them.
#include <glm/vec4.hpp>

#include "match/players_controller.h"

namespace Data {
class User;
}

namespace UI {

/// The local user, or nullptr while the users asset cannot be had.
Data::User* LocalUser();
/// The colour of the player's current skin (alpha 1); white without a player, user or skin.
glm::vec4 SkinColor(const ::Gameplay::PlayersController::Player* player);

}  // namespace UI
