#pragma once
// The keyboard and gamepad focus of the game's canvas moves among the controls of the top-most open page: an overlay
// (which then holds it, even with nothing to press) other than the advertisement banner, which never takes it, else
// the last open popup, panel or full screen that has a control. During a match the match screen keeps no focus, the
// arrows and the stick steer, except while the half-time panel waits for Continue: then the focus moves in it.
namespace Engine::UI {
class Element;
class FocusNavigation;
}  // namespace Engine::UI

namespace UI {

class UICanvas;

/// The page the focus moves in now; nullptr: none.
Engine::UI::Element* TopMostPage(UICanvas& canvas);
/// Adds the focus to the canvas's object, its scope the top-most page.
Engine::UI::FocusNavigation& AddInterfaceFocus(UICanvas& canvas);

}  // namespace UI
