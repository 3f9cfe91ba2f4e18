#pragma once
// Delivers the frame's pointer events to the touch pads until the UI canvas routes pointers to the top-most receiver:
// every touch pad covers the screen, so each active touch pad gets every event. On-screen buttons need the canvas's
// hit test and get nothing from here.
//
// The window loop calls it once per frame, right after Engine::Input::BeginFrame:
//   InputWrapper::DispatchPointerEvents(Engine::Input::pointerEvents());
#include <span>

#include "engine/input/input.h"

namespace InputWrapper {

/// Sends each event, in order, to every active and enabled InputUITouchPad of the loaded scenes (in creation order):
/// Down to OnPointerDown, Drag to OnDrag, Up to OnPointerUp, Exit to OnPointerExit.
void DispatchPointerEvents(std::span<const Engine::PointerEvent> events);

}  // namespace InputWrapper
