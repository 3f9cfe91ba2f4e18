/*
 * Holds the current GameState and hands out slot numbers. CurrentGameState and ReplaceGameState
 * share one function-local holder, while the counter outlives each state, so a slot type keeps the
 * same index from one run to the next.
 */
#include "foundation/game_state.h"

#include <atomic>
#include <utility>

#include "engine/core/current_state.h"

namespace Brimlark {
namespace {

Engine::CurrentState<GameState>& Current() {
    static Engine::CurrentState<GameState> current;
    return current;
}

std::atomic<size_t> g_nextSlotIndex{0};

}  // namespace

GameState::~GameState() {
    // A slot's destructor may still ask for another slot: the one going is taken off the index before it dies.
    while (!_made.empty()) {
        // Moved out and popped before its destructor runs, which keeps _made usable meanwhile: a
        // slot made by that destructor is appended and the loop destroys it too.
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

GameState& CurrentGameState() { return Current().Get(); }

std::unique_ptr<GameState> ReplaceGameState(std::unique_ptr<GameState> fresh) {
    return Current().Replace(std::move(fresh));
}

}  // namespace Brimlark
