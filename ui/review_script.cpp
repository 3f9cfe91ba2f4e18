/*
 * Counts a start, then waits in Update until a rating panel exists and hands it to the installed
 * prompt. The two click handlers close that panel or pass the player on to the store.
 */
#include "ui/review_script.h"

#include "engine/core/scene.h"
#include "services/rating_schedule.h"
#include "ui/graphic.h"
#include "ui/main_menu_screen.h"
#include "ui/review_prompt.h"

namespace UI {

Engine::UI::Element* reviewScript::Panel() {
    if (reviewScreen) return reviewScreen;
    for (Screens::MainMenuScreen* menu : Engine::SceneManager::FindObjectsOfType<Screens::MainMenuScreen>(true))
        if (menu->RatePanel) return menu->RatePanel;
    return nullptr;
}

void reviewScript::Awake() { SetActive(reviewScreen, false); }

void reviewScript::Start() { _promptDue = Services::RatingSchedule::CountStart(); }

void reviewScript::Update() {
    if (!_promptDue) return;
    Engine::UI::Element* panel = Panel();
    if (!panel) return;
    // Cleared only once a panel is found, so earlier frames try again, and before Open, so the
    // prompt is asked once.
    _promptDue = false;
    ReviewPrompt::Service().Open(panel);
}

void reviewScript::OnClickBack() { SetActive(Panel(), false); }

void reviewScript::onReviewButtonClick() { ReviewPrompt::Service().SendToStore(); }

}  // namespace UI
