/*
 * Follows the chain from player to user to skin and answers white at the first missing link, so
 * widgets can tint unconditionally; callers of LocalUser must test for nullptr.
 */
#include "ui/local_user.h"

#include "profile/skin.h"
#include "profile/user.h"
#include "profile/users.h"

namespace UI {

Data::User* LocalUser() {
    Data::Users* users = Data::Users::Instance();
    return users ? users->Local() : nullptr;
}

glm::vec4 SkinColor(const ::Gameplay::PlayersController::Player* player) {
    if (!player || !player->User) return glm::vec4(1);
    const Data::Skins::Skin* skin = player->User->Skin();
    if (!skin) return glm::vec4(1);
    glm::vec4 color = skin->Color();
    color.a = 1;
    return color;
}

}  // namespace UI
