/*
 * Holds a bot's data in plain members; setters assign before firing, so a listener reading back
 * gets the new value.
 */
#include "profile/user_simple.h"

namespace Data {

UserSimple::UserSimple(const std::string& name, const Data::Skins::Skin* skin, const Users* users) : User(users) {
    // Virtual calls inside a constructor resolve to this class's own versions, so a further
    // subclass's overrides would not run here.
    SetName(name);
    SetSkin(skin);
}

void UserSimple::SetName(const std::string& value) {
    _name = value;
    OnNameChanged.Invoke(value);
}

void UserSimple::SetSkin(const Data::Skins::Skin* skin) {
    _skin = skin;
    OnSkinChanged.Invoke(skin);
}

int UserSimple::GetScore(Data::Score score) const {
    const auto it = scores.find(score);
    // Reading an unset score adds no entry.
    return it == scores.end() ? InfoOf(score).Initial() : it->second;
}

void UserSimple::SetScore(Data::Score score, int value) {
    const int clamped = InfoOf(score).Clamp(value);
    scores[score] = clamped;
    OnScoreChanged.Invoke(score, clamped);
}

bool UserSimple::IsOwned(const Data::Skins::Skin* skin) const { return skin && ownedSkins.contains(skin->Name()); }

void UserSimple::Own(const Data::Skins::Skin* skin) {
    // insert().second is true only for a new name.
    if (skin && ownedSkins.insert(skin->Name()).second) OnSkinOwned.Invoke(skin);
}

}  // namespace Data
