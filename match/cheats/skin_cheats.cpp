/*
 * Passes each catalogue skin to the local user's Own, and does nothing if the users, the local
 * user or the skins are absent.
 */
#include "match/cheats/skin_cheats.h"

#include "profile/skins.h"
#include "profile/users.h"

namespace Utils::Cheats {

void SkinCheats::OwnAll() {
    Data::Users* users = Data::Users::Instance();
    Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    if (!users || !users->Local() || !skins) return;
    for (const Data::Skins::Skin* skin : skins->AllSkins()) users->Local()->Own(skin);
}

}  // namespace Utils::Cheats
