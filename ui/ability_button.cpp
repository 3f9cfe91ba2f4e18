/*
 * Turns a click and two rewarded videos into the same act, starting the local crowd's ability. The
 * element pointers must be set before Awake, which hooks the click, gathers the graphics and
 * switches the component off when there is no gauge. From then on Update copies the crowd's charge
 * and state to the gauge, hit tests and icons. The video methods only ask for a video; the ability
 * starts later, when ReceiveReward is given the reward's type.
 */
#include "ui/ability_button.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "profile/user.h"
#include "profile/user_statistics.h"
#include "services/rewarded_ad_unit.h"
#include "ui/graphic.h"
#include "ui/local_user.h"

namespace UI::Gameplay {

// The view may itself be the button or merely hold one, so the cast is tried first and the label
// is then searched for under whichever was found. The click listeners hold a Ref and test it at
// each click instead of keeping a bare pointer to this component.
void AbilityButton::BindElements(Engine::UI::Element& view) {
    button = dynamic_cast<Engine::UI::Button*>(&view);
    if (!button) button = FindElement<Engine::UI::Button>(view, "Button");
    progress = FindElement<Engine::UI::Image>(view, "Progress");
    runIcon = view.Find("RunIcon");
    AdIcon = view.Find("AdIcon");
    abilityLabel = button ? button->Find("Label") : view.Find("Label");
    adButton = FindElement<Engine::UI::Button>(view, "AdButton");
    T_XAbility = view.Find("TwoXAbility");
    if (T_XAbility)
        if (auto* twoX = dynamic_cast<Engine::UI::Button*>(T_XAbility->Find("TwoXButton")))
            AddClickListener(*twoX, [ref = Engine::Ref<AbilityButton>(this)] {
                if (AbilityButton* self = ref.Get()) self->WatchTwoXAbility();
            });
    if (adButton)
        AddClickListener(*adButton, [ref = Engine::Ref<AbilityButton>(this)] {
            if (AbilityButton* self = ref.Get()) self->FastRunAds();
        });
}

void AbilityButton::Awake() {
    if (button) {
        AddClickListener(*button, [ref = Engine::Ref<AbilityButton>(this)] {
            if (AbilityButton* self = ref.Get()) self->OnClick();
        });
        // Filled before the SetInteractable call below, which walks this list to set the hit
        // tests.
        graphics.clear();
        CollectGraphics(*button, graphics);
    }
    if (!progress) {
        Engine::Log::Warning("AbilityButton: no progress gauge, the button does nothing");
        SetEnabled(false);
        return;
    }
    if (::Gameplay::CrowdController* controller = ::Gameplay::CrowdController::Instance()) {
        _crowds = Engine::Ref<::Gameplay::CrowdController>(controller);
        // May still be null at this point; LocalCrowd asks the controller again until it gets a
        // crowd.
        crowd = controller->LocalPlayerCrowd();
    }
    progress->fillAmount = 0;
    SetInteractable(true);
    SetActive(runIcon, false);
    SetActive(AdIcon, false);
}

bool AbilityButton::Interactable() const { return button && button->interactable; }

void AbilityButton::SetInteractable(bool value) {
    if (button) button->interactable = value;
    for (Engine::UI::Element* graphic : graphics) graphic->raycastTarget = value;
}

::Gameplay::Crowd* AbilityButton::LocalCrowd() {
    // The crowds go with their scene: a button that outlives them shows nothing.
    if (!_crowds) return crowd = nullptr;
    if (!crowd) crowd = _crowds.Get()->LocalPlayerCrowd();
    return crowd;
}

void AbilityButton::Update() {
    ::Gameplay::Crowd* local = LocalCrowd();
    if (!local || !progress) return;
    const float fixedStep = Engine::Time::fixedDeltaTime();
    // The frame's length in fixed steps, used as the easing weight. With a 0.02 s step and a 0.01
    // s frame, r is 0.5, so a gauge at 0.2 moves to 0.4 for a charge of 0.6. From one full step
    // on, or with no fixed step, the gauge jumps straight to the charge.
    const float r = fixedStep > 0 ? Engine::Time::deltaTime() / fixedStep : 1;
    if (r < 1)
        progress->fillAmount += r * (local->AbilityCharge() - progress->fillAmount);
    else
        progress->fillAmount = local->AbilityCharge();
    // Also ends the lock set by Press, as soon as the crowd says the ability can be used.
    SetInteractable(local->IsAbilityCanUse());
    // A running ability counts as ready, so the video offer stays away while it burns, even if the
    // button cannot be pressed.
    const bool ready = local->IsAbilityCanUse() || local->IsAbilityInUse();
    SetActive(runIcon, ready);
    SetActive(AdIcon, !ready);
    SetActive(abilityLabel, ready);
}

// The part shared by clicks and rewards. It does not start the ability; each caller does that
// itself afterwards.
void AbilityButton::Press() {
    SetInteractable(false);
    if (Data::User* user = LocalUser()) user->Statistics().Log(Data::Statistics::UserStat::AbilityUsed, 1);
    Brimlark::SoundManager::Play(Brimlark::SoundNames::AbilityPowerUp);
}

void AbilityButton::StartFull() {
    // The charge is full before the ability starts: a routine started on an empty charge would end at once and the
    // reward would be lost. Set again afterwards, as the ability's first step has burnt a little of it.
    if (::Gameplay::Crowd* local = LocalCrowd()) {
        local->SetAbilityCharge(1);
        local->SetIsAbilityInUse(true);
        local->SetAbilityCharge(1);
    }
}

void AbilityButton::OnClick() {
    Press();
    if (::Gameplay::Crowd* local = LocalCrowd()) local->SetIsAbilityInUse(true);
}

void AbilityButton::FastRunAds() {
    if (Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance())
        rewarded->run();
    else
        Engine::Log::Warning("AbilityButton: no rewarded placement for the \"run\" video");
}

// Does not ask IsAbilityCanUse, since the reward is due even on an empty charge.
void AbilityButton::OnClickOnAd() {
    Press();
    StartFull();
}

void AbilityButton::WatchTwoXAbility() {
    if (Services::RewardedAdUnit* rewarded = Services::RewardedAdUnit::Instance())
        rewarded->TwoxSpeed();
    else
        Engine::Log::Warning("AbilityButton: no rewarded placement for the \"2xspeed\" video");
}

void AbilityButton::WatchCallbackTwoXAbility() {
    Press();
    // Hidden before the start, so the offer goes away even when there is no local crowd to power
    // up.
    SetActive(T_XAbility, false);
    StartFull();
}

Engine::Routine AbilityButton::DealyBtn() {
    co_await Engine::Wait::Seconds(kTwoXOfferDelay);
    SetActive(T_XAbility, true);
}

bool AbilityButton::TakesReward(std::string_view rewardType) const {
    return rewardType == kRunReward || rewardType == kTwoXReward;
}

// Handles the same two types that TakesReward accepts, so a new reward has to be added to both;
// other types are ignored.
void AbilityButton::ReceiveReward(std::string_view rewardType) {
    if (rewardType == kRunReward)
        OnClickOnAd();
    else if (rewardType == kTwoXReward)
        WatchCallbackTwoXAbility();
}

}  // namespace UI::Gameplay
