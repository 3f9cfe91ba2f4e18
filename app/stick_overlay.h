#pragma once
// The floating stick drawn over the window while a finger (the mouse) holds it: a ring where the press began and the
// knob at the current deflection. Until the HUD screens exist, the window draws it with the text overlay.

namespace App {

/// Queues the stick's drawing for the coming frame when the floating stick is the current provider and held.
void QueueStickOverlay();

}  // namespace App
