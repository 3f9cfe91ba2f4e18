#pragma once
// MatchProgress: what the local player had when a match started (rank, owned skins), and what the match brought
// when compared afterwards: a rank reached, a skin unlocked, the first skin of a kind. The finish screen opens one
// reward popup for each.
#include <optional>
#include <vector>

#include "profile/kind.h"
#include "profile/skin.h"
#include "ui/i_screen.h"

namespace Data {
class User;
}

namespace UI {

struct MatchProgress {
    int rank = 0;
    std::vector<const Data::Skins::Skin*> owned;

    /// The user's rank and the catalogue's skins the user owns now.
    static MatchProgress Of(const Data::User& user);
};

struct MatchRewards {
    /// Set when the rank is higher than at the start.
    std::optional<int> rankReached;
    /// Kinds of which the user owned no skin at the start and owns one now, in catalogue order.
    std::vector<const Data::Skins::Kind*> newKinds;
    /// Skins owned now and not at the start whose kind is not among newKinds, in catalogue order.
    std::vector<const Data::Skins::Skin*> newSkins;

    /// The reward popup's arguments, one entry per popup: the rank ({User*, Score::Experience}) first, then each new
    /// kind ({Kind*}), then each new skin ({Skin*}).
    std::vector<ScreenArgs> PopupArgs(Data::User& user) const;
};

/// What the user has gained since `before`.
MatchRewards CompareProgress(const MatchProgress& before, const Data::User& user);

}  // namespace UI
