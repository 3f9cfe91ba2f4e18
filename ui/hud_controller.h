#pragma once
// HUDController: switches the interface's screens with the match: the main menu when the gameplay scene is ready,
// the match screen when the match starts, the finish screen when it ends; and a kill popup whenever the local player
// takes a leader. It survives scene loads; each new match hands it its gameplay controller.
#include <optional>

#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"
#include "profile/user_stat.h"
#include "ui/match_progress.h"

namespace Data {
class User;
}
namespace Engine {
class Object;
}
namespace Gameplay {
class GameplayController;
}

namespace UI {

class HUDController : public Brimlark::SingletonBehaviour<HUDController> {
public:
    /// The local user, taken in Init.
    Data::User* localUser = nullptr;
    /// The local user's rank and skins when the current match started (the finish screen compares them after it).
    std::optional<MatchProgress> progressAtStart;

    /// The last step of the match set-up: the screens follow the match's initialisation, start and finish from now
    /// on, and the local user's kills open the kill popup. Calling it again (the next match) replaces the earlier
    /// subscriptions.
    void Init(::Gameplay::GameplayController& gameplay);
    /// A Kill whose detail is a unit opens the kill popup for that unit's player; everything else is ignored.
    void OnStatisticChange(Data::Statistics::UserStat type, int value, Engine::Object* info);

private:
    Brimlark::ScopedConnection _initialized, _started, _finished, _statistics;
};

}  // namespace UI
