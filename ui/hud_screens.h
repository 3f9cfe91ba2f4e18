#pragma once
// The screens of a match (the menu over the idle map, the match screen, the kill popup, the finish screen and its
// reward popup) as classes that screen files can name.
namespace UI {

/// Registers the match's screen classes with ScreenClasses (again: replaces them). Call at start-up, before the
/// screen files are read.
void RegisterHUDScreens();

}  // namespace UI
