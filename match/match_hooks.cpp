#include "match/match_hooks.h"

#include <string>

#include "foundation/sound_manager.h"
#include "match/crowd.h"
#include "match/fx_controller.h"
#include "match/unit.h"
#include "profile/kind.h"
#include "profile/skin.h"
#include "profile/user.h"
#include "profile/user_stat.h"

namespace Gameplay {

namespace {

Data::Statistics::UserStat ToUserStat(TransferStat stat) {
    using Data::Statistics::UserStat;
    switch (stat) {
        case TransferStat::Kill: return UserStat::Kill;
        case TransferStat::Death: return UserStat::Death;
        case TransferStat::MobTaken: return UserStat::MobTaken;
        case TransferStat::MobSteal: return UserStat::MobSteal;
    }
    return UserStat::MobTaken;
}

}  // namespace

// Statistics go to the player's user (the local user's are persisted, a bot's live with the bot), sounds and pulses
// to the sound manager (which keeps the player's sound and vibration settings), and a crowd's ability is the perk of
// the kind of its player's skin. The score particles, the push, the speed trail and the population's creeps are
// assigned by the effects and the population when they are brought up.
MatchHooks DefaultMatchHooks() {
    MatchHooks hooks;
    hooks.logStatistic = [](const MatchHooks::Player& player, TransferStat stat, int value, Units::Unit* detail) {
        if (!player.User) return;  // the users asset could not be had: nobody to count for
        player.User->Statistics().Log(ToUserStat(stat), value, detail);
    };
    hooks.playSound = [](std::string_view name) { Brimlark::SoundManager::Play(std::string(name)); };
    hooks.vibrate = [](float seconds) { Brimlark::SoundManager::Vibrate(seconds); };
    hooks.abilityPerkOf = [](const Crowd& crowd) {
        const PlayersController::Player* player = crowd.Player();
        const Data::Skins::Skin* skin = player && player->User ? player->User->Skin() : nullptr;
        const Data::Skins::Kind* kind = skin ? skin->Kind() : nullptr;
        if (!kind) return AbilityPerk{};  // the neutral skin, or none: an ability that changes nothing
        return AbilityPerk{kind->Ability().speedRatio, kind->Ability().noclipMode};
    };
    FXController::InstallMatchHooks(hooks);
    return hooks;
}

}  // namespace Gameplay
