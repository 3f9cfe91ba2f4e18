#pragma once
// TopScore: the local user's best crowd ("x 57"), shown when it starts and after every change of that statistic.
#include "engine/core/component.h"
#include "foundation/event.h"
#include "profile/user_stat.h"

namespace Engine::UI {
class Text;
}

namespace UI {

class TopScore : public Engine::Component {
public:
    /// Optional.
    Engine::UI::Text* scoreLabel = nullptr;

    /// Shows `value` when `type` is the best score; other statistics are ignored.
    void OnStatisticChanged(Data::Statistics::UserStat type, int value);
    void Start() override;

private:
    Brimlark::ScopedConnection _changed;
};

}  // namespace UI
