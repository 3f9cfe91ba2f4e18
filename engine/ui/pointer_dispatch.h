#pragma once
// Delivers the frame's pointer events: the canvases first, then every receiver outside their trees. A pointer that
// goes down on a raycast target of an active canvas (a button, a panel) belongs to the canvas until it is lifted, and
// its events go to no other receiver; so a press on a button never also starts the floating steering stick under it.
// Every other event goes to every active and enabled PointerReceiver of the loaded scenes, in creation order.
//
// The window loop calls it once per frame, right after Engine::Input::BeginFrame:
//   Engine::UI::DispatchPointerEvents(Engine::Input::pointerEvents());
// (the canvases route the same events to their own elements in their Update). Which pointers the canvases hold belongs
// to the run (the engine state): a new run starts with none held.
#include <span>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_handler.h"

namespace Engine::UI {

/// A component that takes the pointer events the canvases leave (every touch pad covers the screen).
class PointerReceiver : public Component, public IPointerHandler {};

void DispatchPointerEvents(std::span<const Engine::PointerEvent> events);

}  // namespace Engine::UI
