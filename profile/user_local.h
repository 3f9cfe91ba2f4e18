#pragma once
// UserLocal: the local player, kept in the preferences store. Every assignment stores the value and saves the whole
// store at once.
//
//   "Users_Local_Name"        plain string   the nickname the player typed; absent until one is set
//   "Users_Local_Skin"        plain string   asset name of the current skin
//   "Users_Local_OwnedSkins"  plain string   owned skin names joined by "," in the order they were owned
//   "Users_Local_Experience"  protected int  the experience, already clamped
#include <string>

#include "profile/local_user_statistics.h"
#include "profile/user.h"

namespace Data {

class UserLocal : public User {
public:
    static constexpr const char* KeyLocalPrefix = "Users_Local_";
    static constexpr const char* KeyLocalName = "Users_Local_Name";
    static constexpr const char* KeyLocalSkin = "Users_Local_Skin";
    static constexpr const char* KeyLocalOwnedSkins = "Users_Local_OwnedSkins";

    explicit UserLocal(const Users* users) : User(users) {}

    /// The stored nickname; without one a generated nickname, drawn at the first such read and kept for the run (not
    /// stored), so that the menu, the match and its result table name the player alike.
    std::string Name() override;
    /// A blank value (empty or only white space) deletes the stored name; any other is stored. Saves, then fires
    /// OnNameChanged with the value as given.
    void SetName(const std::string& value) override;
    Data::Statistics::UserStatistics& Statistics() override { return statistics; }
    Data::Statistics::LocalUserStatistics& LocalStatistics() { return statistics; }
    /// The stored skin. Without one, a uniformly drawn owned skin of the first kind, assigned (stored, saved,
    /// announced). A stored name the catalogue no longer has gives that choice without storing it (warning logged).
    const Data::Skins::Skin* Skin() override;
    /// Stores the skin's name, saves, fires OnSkinChanged. A null skin is ignored (error logged).
    void SetSkin(const Data::Skins::Skin* skin) override;
    /// The protected stored value, or the initial value. A value that cannot be read is logged and reads as initial.
    int GetScore(Data::Score score) const override;
    /// Stores the clamped value protected, saves, fires OnScoreChanged.
    void SetScore(Data::Score score, int value) override;
    /// True when the owned list holds the skin's name as a whole entry.
    bool IsOwned(const Data::Skins::Skin* skin) const override;
    /// Appends the name to the owned list, saves and fires OnSkinOwned; nothing when already owned.
    void Own(const Data::Skins::Skin* skin) override;

    /// The stored key of a score: "Users_Local_" + its name.
    static std::string ScoreKey(Data::Score score) { return KeyLocalPrefix + ScoreName(score); }

private:
    const Data::Skins::Skin* FirstUseSkin();
    Data::Statistics::LocalUserStatistics statistics;
    std::string _generatedName;
};

}  // namespace Data
