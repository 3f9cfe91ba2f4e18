/*
 * Decides from two stored counters whether a start brings the rating prompt.
 */
#include "services/rating_schedule.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"

namespace Services {

bool RatingSchedule::CountStart() {
    using Engine::PlayerPrefs;
    const int prompts = PlayerPrefs::GetInt(kPromptsKey, 0);
    // Past the last prompt nothing is written, so both counters stay as they are.
    if (prompts >= kMaxPrompts) return false;
    const int starts = PlayerPrefs::GetInt(kStartsKey, 0);
    // From 0, three starts store 1, 2 and 3; the fourth reads 3, stores 0 and prompts.
    if (starts >= kStartsBetween) {
        PlayerPrefs::SetInt(kStartsKey, 0);
        PlayerPrefs::SetInt(kPromptsKey, prompts + 1);
        PlayerPrefs::Save();
        return true;
    }
    Engine::Log::Info("Rate_Num " + std::to_string(starts));
    PlayerPrefs::SetInt(kStartsKey, starts + 1);
    PlayerPrefs::Save();
    return false;
}

}  // namespace Services
