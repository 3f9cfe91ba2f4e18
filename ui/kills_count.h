#pragma once
// KillsCount: the local player's kills in this match, counted from the local user's statistics events.
//
// Elements: "Count" (text).
#include "engine/core/component.h"
#include "foundation/event.h"
#include "profile/user_stat.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI::Gameplay {

class KillsCount : public Engine::Component {
public:
    /// Shows the count; optional.
    Engine::UI::Text* count = nullptr;
    /// Kills counted so far; -1 before Init, 0 right after it.
    int killsCount = -1;

    void BindElements(Engine::UI::Element& view);
    /// Listens to the local user's statistics and counts once itself, which shows 0.
    void Init();
    /// Counts a Kill event (its value is not read: each event is one kill); other events are ignored.
    void OnStatisticChanged(Data::Statistics::UserStat type, int value, Engine::Object* info);

private:
    Brimlark::ScopedConnection _changed;
};

}  // namespace UI::Gameplay
