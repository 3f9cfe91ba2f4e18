#pragma once
// ProfileSaver: how foundation code saves the local player's profile. The profile (the users asset and the local
// user's statistics) lives in a layer above foundation, so that layer installs the two hooks at start-up; until it
// does, saving does nothing and the profile reads as not loaded. The hooks belong to the run: a new run starts
// without them.
//
//   Brimlark::ProfileSaver::Install([] { Data::Users::Instance()->Local()->Statistics().Save(); },
//                                   [] { return Data::Users::IsInstanced(); });
#include <functional>
#include <utility>

#include "foundation/game_state.h"

namespace Brimlark {

class ProfileSaver {
public:
    /// Saves the local user's statistics and writes the preferences store; loads the users asset if needed.
    using SaveHook = std::function<void()>;
    /// True when the users asset is loaded; never loads it.
    using LoadedQuery = std::function<bool()>;

    /// Installs (or replaces) both hooks. Either may be empty.
    static void Install(SaveHook save, LoadedQuery isLoaded) {
        Hooks().save = std::move(save);
        Hooks().isLoaded = std::move(isLoaded);
    }

    /// Saves the local profile, loading the users asset if needed. Does nothing when no save hook is installed.
    static void SaveLocalProfile() {
        if (Hooks().save) Hooks().save();
    }
    /// True when the users asset is loaded; false when no query is installed.
    static bool IsProfileLoaded() { return Hooks().isLoaded && Hooks().isLoaded(); }

private:
    /// The hooks of the run: a slot of the game state, so a new run has none until start-up installs them.
    struct HookSet {
        SaveHook save;
        LoadedQuery isLoaded;
        bool IsFresh() const { return !save && !isLoaded; }
    };
    static HookSet& Hooks() { return GameSlot<HookSet>(); }
};

}  // namespace Brimlark
