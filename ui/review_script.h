#pragma once
// reviewScript: counts the starts of the gameplay scene's menu and asks for a rating on every fourth one, four times in
// all (services/rating_schedule.h). It lives in the gameplay scene, so each load of the scene is one start. Its
// panel, reviewScreen, is the main menu's rating panel ("RatePanel"), found once the menu exists when none is set.
#include "engine/core/component.h"

namespace Engine::UI {
class Element;
}

namespace UI {

class reviewScript : public Engine::Component {
public:
    /// The fallback rating panel; hidden when the component wakes.
    Engine::UI::Element* reviewScreen = nullptr;

    /// Hides reviewScreen.
    void OnClickBack();
    /// Sends the player to the store page (the panel's review button).
    void onReviewButtonClick();

    void Awake() override;
    /// Counts the start; on a prompt's start, asks as soon as the panel is there.
    void Start() override;
    void Update() override;

private:
    /// The menu's rating panel when reviewScreen is not set.
    Engine::UI::Element* Panel();
    bool _promptDue = false;
};

}  // namespace UI
