/*
 * Derives rank figures from stored experience through the users asset's threshold lookups, caching
 * nothing, so they follow each score change.
 */
#include "profile/user.h"

#include "profile/users.h"

namespace Data {

const ScoreInfo& User::InfoOf(Data::Score score) const {
    return _users ? _users->GetScoreInfo(score) : Users::DefaultScoreInfo;
}

int User::Rank() const { return _users ? _users->ExperienceToRank(GetScore(Data::Score::Experience)) : 0; }

int User::VacantExperience() const {
    if (!_users) return 0;
    return GetScore(Data::Score::Experience) - _users->RankToExperience(Rank());
}

int User::NextRankExperienceDelta() const {
    if (!_users) return 0;
    const int rank = Rank();
    // At the top rank both lookups clamp to the last threshold.
    return _users->RankToExperience(rank + 1) - _users->RankToExperience(rank);
}

}  // namespace Data
