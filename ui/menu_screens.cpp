/*
 * Registers the options and consent popups so the class registry can find them.
 */
#include "ui/menu_screens.h"

#include "ui/consent_popup.h"
#include "ui/options_popup.h"
#include "ui/screen_classes.h"

namespace UI {

void RegisterMenuScreens() {
    ScreenClasses::Register<Screens::OptionsPopup>();
    ScreenClasses::Register<Screens::ConsentPopup>();
}

}  // namespace UI
