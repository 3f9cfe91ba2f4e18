/*
 * Shows a hint at the ability button from two coroutines started in Awake: one waits for the
 * crowd's size, and only if no press was ever saved, the other for a spell without a press. Each
 * looks at the button once when its wait ends and then finishes. A click saves the noticed flag,
 * restarts the idle time and hides the hint. `view` and `abilityButton` must be set before Awake,
 * which hides the one and listens to the other.
 */
#include "ui/ability_hint.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "foundation/save_prefs.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "ui/graphic.h"

namespace UI::Gameplay {

void AbilityHint::BindElements(Engine::UI::Element& element) {
    view = element.Find("View");
    if (!view) view = &element;
}

float AbilityHint::NotUseDuration() const { return Engine::Time::timeSinceLevelLoad() - lastUseTime; }

bool AbilityHint::IsNoticed() {
    try {
        return Brimlark::SavePrefs::Get<bool>(keyNoticed, false);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("AbilityHint: ") + keyNoticed +
                             " cannot be read, taken as false: " + e.what());
        return false;
    }
}

void AbilityHint::SetIsNoticed(bool value) {
    Brimlark::SavePrefs::Set<bool>(keyNoticed, value);
    Brimlark::SavePrefs::Save();
}

bool AbilityHint::Show() const { return view && view->activeInHierarchy(); }

void AbilityHint::SetShow(bool value) {
    // Compares with the view's own flag, while Show also depends on its parents: under an inactive
    // parent the view can be switched on and Show still be false.
    if (!view || value == view->active()) return;
    view->SetActive(value);
}

bool AbilityHint::ButtonInteractable() const {
    return abilityButton && abilityButton->interactable && abilityButton->activeInHierarchy();
}

void AbilityHint::OnAbilityButtonClick() {
    SetIsNoticed(true);
    lastUseTime = Engine::Time::timeSinceLevelLoad();
    SetShow(false);
}

void AbilityHint::FlipX() {
    // Only the sign changes, so a second call restores the first look.
    if (view) view->rect.scale.x = -view->rect.scale.x;
}

void AbilityHint::Awake() {
    if (view) view->SetActive(false);
    // Must come before ShowWhenNotUsed starts: with the field's initial maximum the idle time
    // would be hugely negative and the wait would not end.
    lastUseTime = Engine::Time::timeSinceLevelLoad();
    if (!IsNoticed()) StartCoroutine(ShowWhenCrowdSizeRoutine());
    if (abilityButton)
        AddClickListener(*abilityButton, [ref = Engine::Ref<AbilityHint>(this)] {
            if (AbilityHint* self = ref.Get()) self->OnAbilityButtonClick();
        });
    StartCoroutine(ShowWhenNotUsed());
}

Engine::Routine AbilityHint::ShowWhenCrowdSizeRoutine() {
    for (;;) {
        const ::Gameplay::CrowdController* crowds = ::Gameplay::CrowdController::Instance();
        // A missing controller or crowd counts as a size not yet reached, so the wait goes on.
        const ::Gameplay::Crowd* local = crowds ? crowds->LocalPlayerCrowd() : nullptr;
        if (local && static_cast<float>(local->Count()) >= showWhenCrowdSize) break;
        co_await Engine::Wait::Seconds(1);
    }
    if (ButtonInteractable()) SetShow(true);
}

// Each press moves lastUseTime and so extends the wait: with 60 s, a press at 50 s puts the
// reminder at 110 s or later.
Engine::Routine AbilityHint::ShowWhenNotUsed() {
    while (NotUseDuration() < showWhenNotUsedDuration) co_await Engine::Wait::Seconds(1);
    if (ButtonInteractable()) SetShow(true);
}

}  // namespace UI::Gameplay
