#include "match/players_controller.h"

#include "engine/core/random.h"
#include "match/gameplay_controller.h"

namespace Gameplay {

void PlayersController::Init(GameplayController& gameplay) {
    _willStart = gameplay.OnWillStart.AddListener([this] { JoinNonLocalPlayers(); });
    players.clear();
    players.push_back(std::make_unique<Player>(Player{true, LocalPlayerUser()}));
    _localPlayer = players.front().get();
    RefreshViews();
}

void PlayersController::JoinNonLocalPlayers() {
    ResetBotColorSequence();
    while (static_cast<int>(players.size()) < TeamCount)
        players.push_back(std::make_unique<Player>(Player{false, NextRandomBotUser()}));
    // A fixed range of 15 slots, whatever TeamCount is.
    const int k = Engine::Random::Range(0, 15);
    if (k != 0 && k < static_cast<int>(players.size())) {
        auto localSlot = std::find_if(players.begin(), players.end(), [](auto& p) { return p->IsLocal; });
        std::iter_swap(localSlot, players.begin() + k);
    }
    RefreshViews();
    OnPlayersJoined.Invoke(Players());
}

void PlayersController::RefreshViews() {
    _playerViews.clear();
    for (auto& p : players) _playerViews.push_back(p.get());
}

}  // namespace Gameplay
