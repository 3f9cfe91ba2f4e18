#pragma once
// CrowdController: the crowds of the match. Every physics step it refills each crowd's transfer budget and charges its
// ability; it runs a fired ability as a routine, and rates the crowds by size for the leaderboard, the bots and the
// result of the match. The transfer rule itself is Unit::Interact; Crowd::TryInteract is the crowd side of it.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"
#include "match/crowd.h"
#include "match/match_hooks.h"
#include "match/players_controller.h"

namespace Gameplay {

class CrowdController : public Brimlark::SingletonBehaviour<CrowdController> {
public:
    using Crowd = Gameplay::Crowd;
    /// Orders two crowds: negative when x rates before y.
    using Comparer = int (*)(const Crowd& x, const Crowd& y);

    /// y's Count - x's Count: larger crowds come first.
    static int ComparerBySize(const Crowd& x, const Crowd& y) { return y.Count() - x.Count(); }

    /// Transfer budget added to every crowd per second, 1..24 (default 5).
    int interactionsPerSecond = 5;
    /// Whether a new crowd starts with a full ability charge.
    bool abilityInitialCharged = false;
    /// Ability charge regained per second while the ability is not in use, 0.01..1 (0.1: full in 10 s).
    float abilityChargeRegeneration = 0.1f;
    /// Seconds a full charge lasts in use, 0.1..15 (default 5).
    float abilityDuration = 5;
    /// Order used by the rating.
    Comparer RatingComparer = ComparerBySize;

    /// Fired once, when the non-local crowds have been added, with the whole list (the local crowd included).
    Brimlark::Event<std::span<Crowd* const>> OnCrowdsJoined;

    /// What units and crowds call into the rest of the game (see match_hooks.h).
    MatchHooks hooks = DefaultMatchHooks();

    CrowdController();
    ~CrowdController() override;

    bool Destroyable() const override { return true; }

    /// Creates the local player's crowd (position 0) and has the bots' crowds added when the players have joined.
    /// Step 4 of the scene initialisation.
    void Init(PlayersController& players);
    /// Appends a crowd for every player of the list that is not local, in list order, then fires OnCrowdsJoined.
    void AddNonLocalCrowds(std::span<const PlayersController::Player* const> players);

    /// All crowds, in the current list order (which the rating rearranges).
    std::span<Crowd* const> Crowds() const { return crowds; }
    /// The local player's crowd, or nullptr before Init.
    Crowd* LocalPlayerCrowd() const { return _localPlayerCrowd; }

    /// The crowds sorted by RatingComparer (larger first; ties in no guaranteed order). Sorted at most once per
    /// physics step, when read. The same list as Crowds.
    std::span<Crowd* const> RatedCrowds();
    /// The crowd's place in the rating, 0 for the first: a binary search over the sorted list by size, so two crowds
    /// of equal size may get the same place; when sizes changed since the sort it is the place where the crowd's size
    /// would be inserted.
    int GetCrowdIndexInRating(const Crowd& crowd);

    /// The ability routine: speeds the leader by the perk's ratio, moves the members present at its start onto the
    /// pass-through layer for a noclip perk, burns the charge over abilityDuration seconds, then undoes both (the
    /// layer change for the members present at the end) and folds any reserve into the charge. Started only through
    /// Crowd::SetIsAbilityInUse.
    Engine::Routine PerkRoutine(AbilityPerk effect, Crowd* crowd);

    /// Refills the budgets and charges the abilities.
    void FixedUpdate() override;

private:
    Crowd* CreateCrowd(const PlayersController::Player* player);
    void SortIfDirty();
    void SetMembersLayer(Crowd& crowd, int layer) const;

    std::vector<std::unique_ptr<Crowd>> _owned;  // creation order
    std::vector<Crowd*> crowds;                  // rating order
    Crowd* _localPlayerCrowd = nullptr;
    bool isSortDirty = true;
    Brimlark::ScopedConnection _playersJoined;
};

}  // namespace Gameplay
