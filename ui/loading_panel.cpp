/*
 * Plays the loading scene's bar and fade as one coroutine started in Start. The timed updates move
 * the values while the coroutine does its own waiting, and SetBarFill and SetAlpha pass each value
 * to the field, the look and the listeners.
 */
#include "ui/loading_panel.h"

#include "engine/core/game_object.h"
#include "foundation/timed_updates.h"

namespace GameUI {

void LoadingPanel::Awake() {
    _look = UI::MakeLoadingLook(gameObject(), "LoadingPanel");
    if (_look.IsBuilt()) bgColor = _look.background->color;
}

void LoadingPanel::Start() {
    // Awake copied the layout's colour into bgColor, so a colour set between Awake and Start wins
    // here.
    if (_look.IsBuilt()) _look.background->color = bgColor;
    StartCoroutine(ShowRoutine());
}

Engine::Routine LoadingPanel::ShowRoutine() {
    SetAlpha(1);
    Brimlark::GameSlot<LoadingBarProgress>().finished = false;

    Brimlark::TimedUpdates* updates = Brimlark::TimedUpdates::Instance();
    if (updates)
        updates->Run(
            kFillSeconds, [this](float t) { SetBarFill(t / kFillSeconds); }, {}, this);

    co_await Engine::Wait::Seconds(kFillSeconds);
    Brimlark::GameSlot<LoadingBarProgress>().finished = true;

    // Fetched again because the instance may have changed or gone during the three-second wait.
    updates = Brimlark::TimedUpdates::Instance();
    if (updates) {
        updates->Run(
            kFadeSeconds, [this](float t) { SetAlpha(1 - t / kFadeSeconds); },
            [this] { Engine::GameObject::Destroy(&gameObject()); }, this);
    }
}

void LoadingPanel::SetBarFill(float fill) {
    loadingBarFill = fill;
    if (_look.IsBuilt()) _look.loadingBarImage->fillAmount = fill;
    OnBarFillChanged.Invoke(fill);
}

void LoadingPanel::SetAlpha(float value) {
    alpha = value;
    if (_look.IsBuilt()) _look.group->alpha = value;
    OnAlphaChanged.Invoke(value);
}

}  // namespace GameUI
