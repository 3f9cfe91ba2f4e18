#pragma once
// The interface's screen classes, registered by their full names so that screen files and the controller's first
// screen can name them (ScreenClasses).

namespace UI {

/// Registers every screen class of the game (again after ScreenClasses::Clear). Call before the screen files are
/// read.
void RegisterScreenClasses();

}  // namespace UI
