#pragma once
// RewardPopup: a small popup that announces what a match brought: a rank reached (opened with a User and
// Score::Experience: the user's rank, with a chime), a new skin (opened with a Skin) or a new kind (opened with a
// Kind: one of the kind's skins, drawn at random). Other arguments show the popup with neither variant. Closing it
// over the finish screen goes back to it (opening the finish screen's next reward, if any); anywhere else it loads
// the match scene again.
//
// Elements: "Title" (text), "RankReward" with "Rank" (text), "SkinReward" with "SkinLook" (an image tinted in the
// skin's colour) and "SkinKind" (text), "CloseButton".
#include "profile/kind.h"
#include "profile/score.h"
#include "profile/skin.h"
#include "ui/abstract_screen.h"

namespace Engine::UI {
class Element;
class Image;
class Text;
}  // namespace Engine::UI
namespace Data {
class User;
}

namespace UI::Screens {

class RewardPopup : public AbstractPopup {
public:
    /// The sound of a reached rank.
    static constexpr const char* kRankSound = "SUCCESS CHIME Bells Sparkle Tune 04";

    Engine::UI::Text* title = nullptr;
    Engine::UI::Element* rankReward = nullptr;
    Engine::UI::Text* rank = nullptr;
    Engine::UI::Element* skinReward = nullptr;
    /// The look of the skin shown (tinted in its colour) and its kind's name.
    Engine::UI::Image* skinLook = nullptr;
    Engine::UI::Text* skinKind = nullptr;

    /// The skin the popup shows; nullptr for the rank variant or a kind without skins.
    const Data::Skins::Skin* shownSkin = nullptr;

    void Init() override;
    void Show(const ScreenArgs& args) override;
    void Show(Data::User& user, Data::Score score);
    void Show(const Data::Skins::Skin& skin);
    void Show(const Data::Skins::Kind& kind);
    /// Closes the popup, then the next reward, or the match scene again.
    void OnBackPressed() override;

private:
    enum class Variant { None, Rank, Skin };
    void SetVariant(Variant variant);
    void ShowSkin(const Data::Skins::Skin* skin);
};

}  // namespace UI::Screens
