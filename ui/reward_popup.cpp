/*
 * Fills the reward popup and decides where closing it leads. Show(args) unpacks the type-erased
 * arguments, clears what an earlier opening left and hands over to the overload for a score, a
 * skin or a kind. Those write the title and, where there is a section to show, pick it through
 * SetVariant. Both skin paths meet in ShowSkin, which also records shownSkin.
 */
#include "ui/reward_popup.h"

#include <any>

#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/localize_case.h"
#include "foundation/scenes_controller.h"
#include "foundation/sound_manager.h"
#include "profile/score.h"
#include "profile/skins.h"
#include "profile/user.h"
#include "ui/finish_screen.h"
#include "ui/graphic.h"
#include "ui/screen_controller.h"

namespace UI::Screens {
namespace {

/// A pointer argument held as either constness, or nullptr.
template <class T>
T* PointerOf(const std::any& arg) {
    // any_cast matches the exact type stored and converts nothing, so a user stored as a const
    // pointer is missed here and found by the second cast.
    if (const auto* held = std::any_cast<T*>(&arg)) return *held;
    if (const auto* held = std::any_cast<const T*>(&arg)) return const_cast<T*>(*held);
    return nullptr;
}

}  // namespace

void RewardPopup::Init() {
    if (Engine::UI::Element* view = View()) {
        title = FindElement<Engine::UI::Text>(*view, "Title");
        rankReward = view->Find("RankReward");
        rank = FindElement<Engine::UI::Text>(*view, "Rank");
        skinReward = view->Find("SkinReward");
        skinLook = FindElement<Engine::UI::Image>(*view, "SkinLook");
        skinKind = FindElement<Engine::UI::Text>(*view, "SkinKind");
        // The listener holds a Ref, not a bare pointer, so a click that arrives once the popup is
        // gone does nothing.
        if (auto* close = FindElement<Engine::UI::Button>(*view, "CloseButton"))
            AddClickListener(*close, [ref = Engine::Ref<RewardPopup>(this)] {
                if (RewardPopup* popup = ref.Get()) popup->OnBackPressed();
            });
    }
    AbstractPopup::Init();
}

void RewardPopup::Show(const ScreenArgs& args) {
    AbstractPopup::Show(args);
    // Reset before the arguments are read, or a popup opened again with arguments that match
    // nothing would still show its last skin or rank.
    shownSkin = nullptr;
    SetVariant(Variant::None);
    if (args.size() == 1) {
        if (const auto* skin = PointerOf<const Data::Skins::Skin>(args[0]))
            Show(*skin);
        else if (const auto* kind = PointerOf<const Data::Skins::Kind>(args[0]))
            Show(*kind);
    } else if (args.size() == 2) {
        Data::User* user = PointerOf<Data::User>(args[0]);
        const auto* score = std::any_cast<Data::Score>(&args[1]);
        if (user && score) Show(*user, *score);
    }
}

void RewardPopup::Show(Data::User& user, Data::Score score) {
    if (title) title->SetText(Brimlark::Localizator::s("reward_" + Data::ScoreName(score)));
    // Only Experience has a section of its own. For another score the title and the sound are the
    // whole announcement, and both sections stay hidden as Show(args) left them.
    if (score == Data::Score::Experience) {
        if (rank) SetNumber(*rank, user.Rank());
        SetVariant(Variant::Rank);
    }
    Brimlark::SoundManager::Play(std::string(kRankSound));
}

void RewardPopup::Show(const Data::Skins::Skin& skin) {
    if (title) title->SetText(Brimlark::Localizator::s("reward_skin"));
    ShowSkin(&skin);
    SetVariant(Variant::Skin);
}

void RewardPopup::Show(const Data::Skins::Kind& kind) {
    if (title) title->SetText(Brimlark::Localizator::s("reward_kind"));
    const Data::Skins::Skins* skins = Data::Skins::Skins::Instance();
    const std::vector<const Data::Skins::Skin*>* ofKind = skins ? skins->OfKind(&kind) : nullptr;
    const bool any = ofKind && !ofKind->empty();
    // The result is used directly as an index, so this relies on Range leaving out its upper
    // bound: three skins must give 0, 1 or 2. Without skins there is nothing to index, and null
    // makes ShowSkin hide the look and the kind's name.
    ShowSkin(any ? (*ofKind)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(ofKind->size())))]
                 : nullptr);
    SetVariant(Variant::Skin);
}

void RewardPopup::ShowSkin(const Data::Skins::Skin* skin) {
    shownSkin = skin;
    SetActive(skinLook, skin != nullptr);
    if (skinLook && skin) skinLook->color = glm::vec4(glm::vec3(skin->Color()), 1);
    if (skinKind) {
        skinKind->SetActive(skin && skin->Kind());
        if (skin && skin->Kind())
            skinKind->SetText(
                Brimlark::Utf8FirstLetterToUpper(Brimlark::Localizator::s("kind_" + skin->Kind()->Name())));
    }
}

void RewardPopup::SetVariant(Variant variant) {
    SetActive(rankReward, variant == Variant::Rank);
    SetActive(skinReward, variant == Variant::Skin);
}

void RewardPopup::OnBackPressed() {
    // The base handles the press first, because while this popup is open the controller's current
    // screen can be the popup itself, and the lookup below needs the one underneath.
    AbstractPopup::OnBackPressed();
    // Over the finish screen the player comes back to it (its table and its offer), through the rewards still to
    // show; the finish screen's own continue loads the next match.
    if (ScreenController* controller = ScreenController::GetInstance())
        if (auto* finish = dynamic_cast<FinishScreen*>(controller->CurrentScreen())) {
            finish->ShowNextReward();
            return;
        }
    if (auto* loader = ::Scenes::ScenesController::Instance()) loader->Restart();
}

}  // namespace UI::Screens
