#pragma once
// The reward types of rewarded videos: the text a request records and a receiver answers to. Every type but
// kRewardNone has one benefit, granted by the receiver that takes it (the ability button takes kRewardRun and
// kRewardTwoxSpeed); kRewardNone is the placement's own video that grants nothing.
#include <array>
#include <string_view>

namespace Services {

inline constexpr const char* kRewardGiftCoin = "giftcoin";    ///< 500 coins from the coin display's gift button
inline constexpr const char* kRewardRun = "run";              ///< the ability fires at once with full charge
inline constexpr const char* kRewardTwoxSpeed = "2xspeed";    ///< the ability button's 2x offer
inline constexpr const char* kRewardCleamSkin = "cleamskin";  ///< the finish screen's offered skin, owned and worn
inline constexpr const char* kRewardDailyCoin = "dailycoin";  ///< the main menu's coin bonus can be claimed
inline constexpr const char* kRewardSkin = "skin";            ///< the skins screen's selected skin is owned
inline constexpr const char* kRewardSkinCoin = "skincoin";    ///< the skins screen's coin bonus can be claimed
inline constexpr const char* kRewardNone = "defult";          ///< no benefit; the frequency policy's videos

/// The types that grant a benefit (every type but kRewardNone).
inline constexpr std::array<std::string_view, 7> kGrantingRewardTypes = {
    kRewardGiftCoin, kRewardRun, kRewardTwoxSpeed, kRewardCleamSkin, kRewardDailyCoin, kRewardSkin, kRewardSkinCoin};

/// True for a type of kGrantingRewardTypes.
constexpr bool IsGrantingRewardType(std::string_view rewardType) {
    for (const std::string_view type : kGrantingRewardTypes)
        if (type == rewardType) return true;
    return false;
}

}  // namespace Services
