#pragma once
// UserStats: the local user's rank, the experience gained towards the next rank ("40/100", or the localised "full"
// in upper case at the top rank) and a bar of that progress. It follows the user's score changes from Init on.
#include "engine/core/component.h"
#include "foundation/event.h"
#include "profile/score.h"

namespace Data {
class User;
}
namespace Engine::UI {
class Slider;
class Text;
}  // namespace Engine::UI

namespace UI {

class UserStats : public Engine::Component {
public:
    /// The elements shown; each optional.
    Engine::UI::Text* rank = nullptr;
    Engine::UI::Text* vacantExperience = nullptr;
    Engine::UI::Slider* rankProgress = nullptr;
    /// The local user, taken at Init.
    Data::User* localUser = nullptr;

    /// Takes the local user, follows its score changes (and the language, for the top rank's word) and shows every
    /// score's current value.
    void Init();
    /// Shows the rank and the progress when `score` is the experience; other scores are ignored.
    void UpdateScore(Data::Score score, int value);

private:
    Brimlark::ScopedConnection _scoreChanged, _languageChanged;
};

}  // namespace UI
