/*
 * Builds the player list in two phases. Init creates the local player and subscribes to the match
 * start; that event then runs JoinNonLocalPlayers, which adds bots, may move the local player and
 * publishes the result. Callers see raw pointers in a parallel view list, refreshed after each
 * change.
 */
#include "match/players_controller.h"

#include "engine/core/random.h"
#include "match/gameplay_controller.h"
#include "profile/skins.h"
#include "profile/users.h"

namespace Gameplay {

PlayersController::PlayersController() = default;
PlayersController::~PlayersController() = default;

void PlayersController::Init(GameplayController& gameplay) {
    _willStart = gameplay.OnWillStart.AddListener([this] { JoinNonLocalPlayers(); });
    players.clear();
    _botUsers.clear();
    Data::Users* users = Data::Users::Instance();
    players.push_back(std::make_unique<Player>(Player{true, users ? users->Local() : nullptr}));
    // Stays valid when slots are swapped, since the swap exchanges the owning pointers and not the
    // players.
    _localPlayer = players.front().get();
    RefreshViews();
}

void PlayersController::JoinNonLocalPlayers() {
    Data::Users* users = Data::Users::Instance();
    if (auto* skins = Data::Skins::Skins::Instance()) {
        const Data::Skins::Skin* localSkin = _localPlayer && _localPlayer->User ? _localPlayer->User->Skin() : nullptr;
        skins->ResetRandomColorSequence(localSkin ? std::optional(localSkin->Color()) : std::nullopt);
    }
    while (static_cast<int>(players.size()) < TeamCount) {
        Data::User* bot = nullptr;
        if (users) {
            _botUsers.push_back(users->NextRandom());
            bot = _botUsers.back().get();
        }
        players.push_back(std::make_unique<Player>(Player{false, bot}));
    }
    // A fixed range of 15 slots, whatever TeamCount is.
    const int k = Engine::Random::Range(0, 15);
    // Slot 0 needs no swap, as Init put the local player there. A draw past the end also leaves
    // it: with 10 players, 12 is skipped.
    if (k != 0 && k < static_cast<int>(players.size())) {
        auto localSlot = std::find_if(players.begin(), players.end(), [](auto& p) { return p->IsLocal; });
        std::iter_swap(localSlot, players.begin() + k);
    }
    // The views copy the slot order, so they must follow the swap and precede the event.
    RefreshViews();
    OnPlayersJoined.Invoke(Players());
}

void PlayersController::RefreshViews() {
    _playerViews.clear();
    for (auto& p : players) _playerViews.push_back(p.get());
}

}  // namespace Gameplay
