/*
 * Counts kill events of the local user from the moment Init subscribes and writes the running
 * total to the text element.
 */
#include "ui/kills_count.h"

#include "engine/ui/text.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {

void KillsCount::BindElements(Engine::UI::Element& view) { count = FindElement<Engine::UI::Text>(view, "Count"); }

void KillsCount::Init() {
    _changed = {};
    if (Data::User* user = LocalUser())
        _changed = user->Statistics().OnChanged.AddListener(
            [this](Data::Statistics::UserStat type, int value, Engine::Object* info) {
                OnStatisticChanged(type, value, info);
            });
    // Sends one made-up Kill through the normal path: the counter goes from -1 to 0 and the text
    // is written, even without a local user.
    OnStatisticChanged(Data::Statistics::UserStat::Kill, 0, nullptr);
}

void KillsCount::OnStatisticChanged(Data::Statistics::UserStat type, int /*value*/, Engine::Object* /*info*/) {
    if (type != Data::Statistics::UserStat::Kill) return;
    ++killsCount;
    if (count) SetNumber(*count, killsCount);
}

}  // namespace UI::Gameplay
