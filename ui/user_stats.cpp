/*
 * Redraws a user's rank and experience progress from the user's current state. Init picks the
 * user, subscribes and draws once; after that, score and language events lead back to UpdateScore,
 * which rereads everything from the user.
 */
#include "ui/user_stats.h"

#include <string>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"
#include "profile/user.h"
#include "ui/local_user.h"

namespace UI {

void UserStats::Init() {
    localUser = LocalUser();
    // Drops the listener of an earlier Init, so that a repeated call with no user leaves none on
    // the old one.
    _scoreChanged = {};
    if (!localUser) return;
    _scoreChanged =
        localUser->OnScoreChanged.AddListener([this](Data::Score score, int value) { UpdateScore(score, value); });
    _languageChanged = Brimlark::Localizator::OnLanguageChanged().AddListener([this] {
        if (localUser) UpdateScore(Data::Score::Experience, localUser->GetScore(Data::Score::Experience));
    });
    for (const Data::Score score : {Data::Score::Experience}) UpdateScore(score, localUser->GetScore(score));
}

void UserStats::UpdateScore(Data::Score score, int /*value*/) {
    if (score != Data::Score::Experience || !localUser) return;
    const int vacant = localUser->VacantExperience();
    // Zero or less means no further rank: the text is the "full" word and the bar 1 of 1. With
    // vacant 40 and delta 100 they show "40/100" and 40 of 100.
    const int delta = localUser->NextRankExperienceDelta();
    if (rank) rank->SetText(std::to_string(localUser->Rank()));
    if (vacantExperience)
        vacantExperience->SetText(delta <= 0 ? Brimlark::Utf8ToUpper(Brimlark::Localizator::s("full"))
                                             : std::to_string(vacant) + "/" + std::to_string(delta));
    if (rankProgress) {
        rankProgress->maxValue = delta <= 0 ? 1.0f : static_cast<float>(delta);
        rankProgress->SetValue(delta <= 0 ? 1.0f : static_cast<float>(vacant), false);
    }
}

}  // namespace UI
