#pragma once
// The names of the sounds the game plays, exactly as the sound list holds them. Play them with
// SoundManager::Play(SoundNames::ButtonClick) and friends.
namespace Brimlark::SoundNames {

/// Menu and skins-screen buttons.
inline constexpr const char* ButtonClick = "ButtonClick";
/// The ability fires.
inline constexpr const char* AbilityPowerUp = "ELECTRIC Power Up 01";
/// Half time of the match.
inline constexpr const char* Alarm = "alarm";
/// The last 10 seconds of the match timer; looped until the timer stops it.
inline constexpr const char* TickTock = "tick-tock";
/// The local crowd finishes in the first three places.
inline constexpr const char* WinTune = "SUCCESS TUNE Win Complete 01";
/// The local crowd finishes lower.
inline constexpr const char* LoseBells = "NEGATIVE Failure Descending Bell Run 02";
/// A rank reward is shown.
inline constexpr const char* RankChime = "SUCCESS CHIME Bells Sparkle Tune 04";
/// An ability-recharge pick-up is taken.
inline constexpr const char* PickupBeep = "SUCCESS_PICKUP_Collect_Beep_12";
/// The local crowd takes a lone leader (a kill).
inline constexpr const char* KillPop = "POP_Brust_12";
/// The local crowd takes a unit or loses one.
inline constexpr const char* UnitPop = "POP_Brust_02";
/// The flying coins of the coin display (played by its OnDesebleSound source).
inline constexpr const char* Coins = "COINS Flying 01";
/// Background music for SoundManager::PlayMusic; loops seamlessly.
inline constexpr const char* MusicLoop = "MUSIC Menu Loop 01";

}  // namespace Brimlark::SoundNames
