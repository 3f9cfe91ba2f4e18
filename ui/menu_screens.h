#pragma once
// The screen classes of the main menu's pages (the menu itself is registered with the match's screens).
namespace UI {

void RegisterMenuScreens();

}  // namespace UI
