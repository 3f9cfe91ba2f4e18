#pragma once
// User: whoever leads a crowd in a match, the local player (UserLocal, persisted) or a bot (UserSimple, in memory).
// Each has a nickname, a skin, owned skins, scores (experience) and statistics; experience sets the rank through the
// users asset's table of thresholds.
#include <string>

#include "foundation/event.h"
#include "profile/score.h"
#include "profile/skin.h"
#include "profile/user_statistics.h"

namespace Data {

class Users;

class User {
public:
    /// `users` is the asset whose score limits and rank table apply (nullptr: the defaults, rank 0).
    explicit User(const Users* users) : _users(users) {}
    User(const User&) = delete;
    User& operator=(const User&) = delete;
    virtual ~User() = default;

    /// Fired after Name is assigned, with the assigned text.
    Brimlark::Event<std::string> OnNameChanged;
    /// Fired after Skin is assigned, with the skin.
    Brimlark::Event<const Data::Skins::Skin*> OnSkinChanged;
    /// Fired after a skin is newly owned.
    Brimlark::Event<const Data::Skins::Skin*> OnSkinOwned;
    /// Fired after a score is assigned, with the score and its stored (clamped) value.
    Brimlark::Event<Data::Score, int> OnScoreChanged;

    virtual std::string Name() = 0;
    virtual void SetName(const std::string& value) = 0;
    virtual Data::Statistics::UserStatistics& Statistics() = 0;
    virtual const Data::Skins::Skin* Skin() = 0;
    virtual void SetSkin(const Data::Skins::Skin* skin) = 0;
    /// The score's value, or its initial value when never set.
    virtual int GetScore(Data::Score score) const = 0;
    /// Stores the value clamped to the score's limits and fires OnScoreChanged.
    virtual void SetScore(Data::Score score, int value) = 0;
    virtual bool IsOwned(const Data::Skins::Skin* skin) const = 0;
    /// Owns the skin; OnSkinOwned fires only when it was not owned before.
    virtual void Own(const Data::Skins::Skin* skin) = 0;

    /// The rank of the user's experience: 1 from the first threshold (0) on.
    int Rank() const;
    /// Experience gained inside the current rank.
    int VacantExperience() const;
    /// Size of the current rank's step; 0 at the top rank.
    int NextRankExperienceDelta() const;

protected:
    /// The score's limits and initial value from the users asset (the defaults without one).
    const ScoreInfo& InfoOf(Data::Score score) const;
    const Users* _users;
};

}  // namespace Data
