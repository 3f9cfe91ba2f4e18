#include "foundation/game_state.h"

#include <atomic>
#include <utility>

namespace Brimlark {
namespace {

/// The current state, destroyed at program exit while it is still current: what dies with it still reaches the game.
struct CurrentState {
    GameState* state = nullptr;
    CurrentState() = default;
    CurrentState(const CurrentState&) = delete;
    CurrentState& operator=(const CurrentState&) = delete;
    ~CurrentState() { delete std::exchange(state, nullptr); }
};

CurrentState& Current() {
    static CurrentState current;
    return current;
}

std::atomic<size_t> g_nextSlotIndex{0};

}  // namespace

GameState::~GameState() {
    // A slot's destructor may still ask for another slot: the one going is taken off the index before it dies.
    while (!_made.empty()) {
        std::unique_ptr<HeldBase> held = std::move(_made.back());
        _made.pop_back();
        _byIndex[held->index] = nullptr;
    }
}

size_t GameState::NextSlotIndex() { return g_nextSlotIndex++; }

std::vector<std::string> GameState::DifferencesFromFresh() const {
    std::vector<std::string> names;
    for (const auto& held : _made)
        if (!held->Fresh()) names.push_back(held->Name());
    return names;
}

std::vector<std::string> GameState::SlotNames() const {
    std::vector<std::string> names;
    names.reserve(_made.size());
    for (const auto& held : _made) names.push_back(held->Name());
    return names;
}

GameState& CurrentGameState() {
    CurrentState& current = Current();
    if (!current.state) current.state = new GameState();
    return *current.state;
}

std::unique_ptr<GameState> ReplaceGameState(std::unique_ptr<GameState> fresh) {
    CurrentState& current = Current();
    std::unique_ptr<GameState> old(current.state);
    current.state = fresh.release();
    return old;
}

}  // namespace Brimlark
