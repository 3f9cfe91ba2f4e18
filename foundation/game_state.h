#pragma once
// The game's state in one object, beside the engine's: every piece of the game that lives for one run (a singleton's
// instance and quit flag, a data asset, the preferences store, an installed service, a screen waiting for its scene,
// ...) is a slot of the current GameState. A run starts from a fresh one: EngineContext::Reset replaces the whole
// object, so nothing of the last run survives a forgotten reset, and nothing registers a reset of its own.
//
// A slot is any default-constructible struct; it is made, default-constructed, the first time the run asks for it and
// destroyed with the state, newest first. It says whether it is still as fresh as a new one, every member compared:
// a defaulted `bool operator==(const Slot&) const = default;` (compared with a default-constructed Slot), or, where
// members cannot be compared (listeners, callbacks), `bool IsFresh() const`. A slot type without either does not
// compile, so no slot escapes GameState::DifferencesFromFresh, which the game state test runs after a reset.
//
//   struct InstalledOpener {
//       std::unique_ptr<UrlOpener> opener;
//       bool operator==(const InstalledOpener&) const = default;
//   };
//   Brimlark::GameSlot<InstalledOpener>().opener = std::move(opener);
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/type_name.h"

namespace Brimlark {

/// A slot that tells its freshness itself (its members cannot be compared).
template <class T>
concept TellsFreshness = requires(const T& slot) {
    { slot.IsFresh() } -> std::convertible_to<bool>;
};

/// A slot whose freshness can be known: it tells it, or it compares with a default-constructed one.
template <class T>
concept FreshnessKnown = TellsFreshness<T> || std::equality_comparable<T>;

template <class T>
concept ComparableSlot = std::default_initializable<T> && FreshnessKnown<T>;

class GameState {
public:
    GameState() = default;
    /// Destroys the slots newest first: one made while another was in use may point into it.
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    /// T's slot, made at its first use in this state.
    template <ComparableSlot T>
    T& Slot() {
        const size_t index = SlotIndex<T>();
        if (index < _byIndex.size() && _byIndex[index]) return static_cast<Held<T>*>(_byIndex[index])->value;
        return Make<T>(index);
    }
    /// T's slot if this state has made it, else nullptr. Never makes one.
    template <ComparableSlot T>
    const T* Find() const {
        const size_t index = SlotIndex<T>();
        return index < _byIndex.size() && _byIndex[index] ? &static_cast<Held<T>*>(_byIndex[index])->value : nullptr;
    }

    /// The names of the slots that differ from a freshly made one (every member compared), oldest first; empty when
    /// the whole state is as a new run's.
    std::vector<std::string> DifferencesFromFresh() const;
    /// The names of the slots made so far, oldest first.
    std::vector<std::string> SlotNames() const;

private:
    struct HeldBase {
        virtual ~HeldBase() = default;
        virtual bool Fresh() const = 0;
        virtual std::string Name() const = 0;
        size_t index = 0;
    };
    template <class T>
    struct Held final : HeldBase {
        T value{};
        bool Fresh() const override {
            if constexpr (requires { value.IsFresh(); })
                return value.IsFresh();
            else
                return value == T{};
        }
        std::string Name() const override { return FullTypeName<T>(); }
    };

    /// A number for each slot type, the same for the whole process (given at the type's first use).
    static size_t NextSlotIndex();
    template <class T>
    static size_t SlotIndex() {
        static const size_t index = NextSlotIndex();
        return index;
    }
    template <class T>
    T& Make(size_t index) {
        auto held = std::make_unique<Held<T>>();
        held->index = index;
        T& value = held->value;
        if (_byIndex.size() <= index) _byIndex.resize(index + 1, nullptr);
        _byIndex[index] = held.get();
        _made.push_back(std::move(held));
        return value;
    }

    std::vector<HeldBase*> _byIndex;               ///< by slot index; null where this state has none
    std::vector<std::unique_ptr<HeldBase>> _made;  ///< in the order made
};

/// The game state of the run going on, made on first use. Main thread only.
GameState& CurrentGameState();

/// Makes `fresh` the current state and gives back the one it replaces (null if none), for the caller to destroy
/// once the new one is in place. Main thread only; never from inside a frame.
std::unique_ptr<GameState> ReplaceGameState(std::unique_ptr<GameState> fresh);

/// T's slot in the current game state.
template <ComparableSlot T>
T& GameSlot() {
    return CurrentGameState().Slot<T>();
}

}  // namespace Brimlark
