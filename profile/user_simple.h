#pragma once
// UserSimple: a bot, made fresh for every match and kept in memory only.
#include <map>
#include <set>
#include <string>

#include "profile/user.h"

namespace Data {

class UserSimple : public User {
public:
    /// Assigns the name and the skin through their setters, so OnNameChanged and OnSkinChanged fire once each (with
    /// no listeners yet).
    UserSimple(const std::string& name, const Data::Skins::Skin* skin, const Users* users);

    std::string Name() override { return _name; }
    void SetName(const std::string& value) override;
    Data::Statistics::UserStatistics& Statistics() override { return statistics; }
    const Data::Skins::Skin* Skin() override { return _skin; }
    void SetSkin(const Data::Skins::Skin* skin) override;
    int GetScore(Data::Score score) const override;
    void SetScore(Data::Score score, int value) override;
    bool IsOwned(const Data::Skins::Skin* skin) const override;
    void Own(const Data::Skins::Skin* skin) override;

private:
    std::string _name;
    Data::Statistics::UserStatistics statistics;
    const Data::Skins::Skin* _skin = nullptr;
    std::set<std::string> ownedSkins;  // by asset name
    std::map<Data::Score, int> scores;
};

}  // namespace Data
