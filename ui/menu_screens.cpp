#include "ui/menu_screens.h"

#include "ui/options_popup.h"
#include "ui/screen_classes.h"

namespace UI {

void RegisterMenuScreens() { ScreenClasses::Register<Screens::OptionsPopup>(); }

}  // namespace UI
