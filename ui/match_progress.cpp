/*
 * Takes a snapshot of rank and owned skins, compares it with a later one, and turns the difference
 * into popup arguments. MatchProgress::Of must be called before the match can grant anything,
 * since CompareProgress reads the user's current state itself. Skins and kinds are compared by
 * pointer, so both snapshots rely on the same catalogue objects.
 */
#include "ui/match_progress.h"

#include <algorithm>

#include "profile/score.h"
#include "profile/skins.h"
#include "profile/user.h"

namespace UI {
namespace {

bool Contains(const std::vector<const Data::Skins::Skin*>& skins, const Data::Skins::Skin* skin) {
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

bool OwnsKind(const std::vector<const Data::Skins::Skin*>& skins, const Data::Skins::Kind* kind) {
    return std::any_of(skins.begin(), skins.end(), [kind](const Data::Skins::Skin* s) { return s->Kind() == kind; });
}

}  // namespace

MatchProgress MatchProgress::Of(const Data::User& user) {
    MatchProgress progress;
    progress.rank = user.Rank();
    const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    // Without the catalogue the snapshot still carries the rank, with no owned skins.
    if (!skins) return progress;
    for (const Data::Skins::Skin* skin : skins->AllSkins())
        if (user.IsOwned(skin)) progress.owned.push_back(skin);
    return progress;
}

MatchRewards CompareProgress(const MatchProgress& before, const Data::User& user) {
    const MatchProgress now = MatchProgress::Of(user);
    MatchRewards rewards;
    if (now.rank > before.rank) rewards.rankReached = now.rank;
    std::vector<const Data::Skins::Skin*> gained;
    for (const Data::Skins::Skin* skin : now.owned)
        if (!Contains(before.owned, skin)) gained.push_back(skin);
    for (const Data::Skins::Skin* skin : gained) {
        const Data::Skins::Kind* kind = skin->Kind();
        // Checked against the starting skins only. If the user had A1 and gains A2, B1 and B2, A2
        // goes to newSkins and kind B to newKinds once; B1 and B2 get no entries of their own. A
        // skin without a kind counts as a plain new skin.
        const bool firstOfKind = kind && !OwnsKind(before.owned, kind);
        if (firstOfKind) {
            if (std::find(rewards.newKinds.begin(), rewards.newKinds.end(), kind) == rewards.newKinds.end())
                rewards.newKinds.push_back(kind);
        } else {
            rewards.newSkins.push_back(skin);
        }
    }
    return rewards;
}

std::vector<ScreenArgs> MatchRewards::PopupArgs(Data::User& user) const {
    std::vector<ScreenArgs> popups;
    if (rankReached) popups.push_back({&user, Data::Score::Experience});
    for (const Data::Skins::Kind* kind : newKinds) popups.push_back({kind});
    for (const Data::Skins::Skin* skin : newSkins) popups.push_back({skin});
    return popups;
}

}  // namespace UI
