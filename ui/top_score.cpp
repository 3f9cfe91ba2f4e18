/*
 * Shows the local user's ScoreMax statistic in a label, first from the stored value and then from
 * change events, both through OnStatisticChanged. Without a local user, Start leaves the label as
 * it is and listens to nothing.
 */
#include "ui/top_score.h"

#include <string>

#include "engine/ui/text.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "ui/local_user.h"

namespace UI {

void TopScore::OnStatisticChanged(Data::Statistics::UserStat type, int value) {
    if (type != Data::Statistics::UserStat::ScoreMax || !scoreLabel) return;
    scoreLabel->SetText("x " + std::to_string(value));
}

void TopScore::Start() {
    Data::User* user = LocalUser();
    if (!user) return;
    // The listener captures this, so the connection is kept in a member that ends with the
    // component.
    _changed = user->Statistics().OnChanged.AddListener(
        [this](Data::Statistics::UserStat type, int value, Engine::Object*) { OnStatisticChanged(type, value); });
    OnStatisticChanged(Data::Statistics::UserStat::ScoreMax,
                       user->Statistics().Get(Data::Statistics::UserStat::ScoreMax));
}

}  // namespace UI
