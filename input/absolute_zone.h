#pragma once
// The arithmetic shared by the two absolute-zone providers: a pointer inside a zone rectangle maps to a direction,
// the zone's lower-left corner to (−1, −1), its centre to (0, 0), its upper-right corner to (1, 1).
#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/ui_rectangle.h"
#include "input/input_provider_ui.h"

namespace InputWrapper {

/// The direction for a pointer at `pointerPixels` (screen pixels, origin bottom left) against `zone`, both under
/// `canvas`. Points outside the zone give values beyond ±1 (the provider's getter clamps them). nullopt when the zone
/// has no area (an authoring fault: nothing sensible can be computed).
std::optional<glm::vec2> AbsoluteZoneDirection(glm::vec2 pointerPixels, const Engine::UI::UIRectangle& canvas,
                                               const Engine::UI::UIRectangle& zone);

/// Sets `provider.direction` from the pointer; when a rectangle is missing or the zone has no area, leaves the
/// direction alone and logs a warning naming `typeName` and the object (once, tracked by `warned`).
void SteerInAbsoluteZone(InputProviderUI& provider, glm::vec2 pointerPixels, const Engine::UI::UIRectangle* canvas,
                         const Engine::UI::UIRectangle* zone, bool& warned, const char* typeName);

}  // namespace InputWrapper
