#pragma once
// PlayersController: the players of the match in slot order. The local player is there from the start; the bots join
// when the match starts, and the local player then moves to a uniformly drawn slot.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Data {
class User;
}

namespace Gameplay {

class GameplayController;

class PlayersController : public Brimlark::SingletonBehaviour<PlayersController> {
public:
    PlayersController();
    ~PlayersController() override;
    /// One player of the match; created with both values and never changed.
    struct Player {
        bool IsLocal = false;
        /// The local user (lives for the run) or a bot user of this match (owned by the controller); nullptr only
        /// when the users asset could not be had.
        Data::User* User = nullptr;
    };

    /// Declared with the class; the number of players in a match is TeamCount.
    static constexpr int playersCount = 10;
    /// Number of players, the local one included; at least 15 (the slot draw covers 15 slots).
    int TeamCount = 15;

    /// Fired once, when the bots have joined, with the final list.
    Brimlark::Event<std::span<const Player* const>> OnPlayersJoined;

    bool Destroyable() const override { return true; }

    /// Registers the local player in slot 0 and has the bots join when the match starts.
    void Init(GameplayController& gameplay);
    /// Fills the slots with bot players up to TeamCount, moves the local player to a random slot 0..14, then fires
    /// OnPlayersJoined. Runs as a listener of OnWillStart.
    void JoinNonLocalPlayers();

    /// The players in slot order.
    std::span<const Player* const> Players() const { return _playerViews; }
    const Player* LocalPlayer() const { return _localPlayer; }

private:
    void RefreshViews();

    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<Data::User>> _botUsers;
    std::vector<const Player*> _playerViews;
    const Player* _localPlayer = nullptr;
    Brimlark::ScopedConnection _willStart;
};

}  // namespace Gameplay
