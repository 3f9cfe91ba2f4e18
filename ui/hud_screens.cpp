/*
 * Hands the five match screen types to the ScreenClasses registry, one template call for each and
 * no state kept here; a further class takes one more call.
 */
#include "ui/hud_screens.h"

#include "ui/finish_screen.h"
#include "ui/gameplay_screen.h"
#include "ui/kill_popup.h"
#include "ui/main_menu_screen.h"
#include "ui/reward_popup.h"
#include "ui/screen_classes.h"

namespace UI {

void RegisterHUDScreens() {
    ScreenClasses::Register<Screens::MainMenuScreen>();
    ScreenClasses::Register<Screens::GameplayScreen>();
    ScreenClasses::Register<Screens::KillPopup>();
    ScreenClasses::Register<Screens::FinishScreen>();
    ScreenClasses::Register<Screens::RewardPopup>();
}

}  // namespace UI
