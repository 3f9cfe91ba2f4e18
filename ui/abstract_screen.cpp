/*
 * Carries out the shows and hides of a screen: each first checks IsGone, then goes to the
 * animator, or without one switches the object's active state. Init comes first, as it records the
 * scene name and tells the animator when hide callbacks may run.
 */
#include "ui/abstract_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/element_view.h"
#include "ui/i_element_animator.h"
#include "ui/screen_controller.h"

namespace UI {

// The component is tested first, so gameObject() is not asked once the component itself is gone.
bool AbstractScreen::IsGone() const { return !IsAlive() || !gameObject().IsAlive(); }

void AbstractScreen::Init() {
    const Engine::Scene* scene = gameObject().scene();
    // Kept as a copy, so GetSceneName does not need the scene later.
    _sceneName = scene ? scene->name() : std::string();
    if (IElementAnimator* animator = GetAnimator()) animator->Init(ShowNextAfterAnimation);
    if (HideScreenAtInit) InstantHide();
}

void AbstractScreen::Show(const ScreenArgs& /*args*/) {
    if (IsGone()) return;
    if (IElementAnimator* animator = GetAnimator())
        animator->Show();
    else
        InstantShow();
}

void AbstractScreen::Return() {
    if (IsGone()) return;
    if (InstantShowAtReturn)
        InstantShow();
    else
        Show({});
}

void AbstractScreen::Hide() { Hide(nullptr); }

void AbstractScreen::Hide(Action onHideCallback) {
    if (IsGone()) {
        if (onHideCallback) onHideCallback();
        return;
    }
    if (IElementAnimator* animator = GetAnimator()) {
        // The callback now belongs to the animator, which decides when it runs; hence the return
        // before the instant path.
        animator->Hide(std::move(onHideCallback));
        return;
    }
    InstantHide();
    if (onHideCallback) onHideCallback();
}

void AbstractScreen::OnBackPressed() { ScreenController::GoBack(); }

void AbstractScreen::InstantShow() {
    if (IsGone()) return;
    // The object is activated before the animator is told to show.
    gameObject().SetActive(true);
    if (IElementAnimator* animator = GetAnimator()) animator->InstantShow();
}

void AbstractScreen::InstantHide() {
    if (IsGone()) return;
    if (IElementAnimator* animator = GetAnimator())
        animator->InstantHide();
    else
        gameObject().SetActive(false);
}

IElementAnimator* AbstractScreen::GetAnimator() {
    // Only a found animator is kept; while there is none, each call looks again, so one added
    // later is picked up.
    if (!_animator) _animator = gameObject().GetComponent<IElementAnimator>();
    return _animator;
}

Engine::UI::Element* AbstractScreen::View() const {
    const auto* view = gameObject().GetComponent<Engine::UI::ElementView>();
    return view ? view->element() : nullptr;
}

}  // namespace UI
