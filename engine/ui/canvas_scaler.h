#pragma once
// How a canvas laid out for a reference screen fits a real one: everything scales by the smaller of the width and
// height ratios, so the whole reference layout stays visible, and the canvas grows in canvas units along the other
// axis, where elements anchored to the edges move out to the window's edges.
#include <glm/vec2.hpp>

namespace Engine::UI {

/// The portrait phone screen the layouts are made for, pixels.
inline constexpr glm::vec2 kReferenceResolution{1080, 1920};

/// Screen pixels per canvas unit: min(width / reference width, height / reference height); 0 for an empty screen.
float CanvasScale(const glm::vec2& screenPixels, const glm::vec2& reference = kReferenceResolution);
/// The canvas's size in canvas units: the screen divided by the scale (the reference size on a screen of its shape).
glm::vec2 CanvasSize(const glm::vec2& screenPixels, const glm::vec2& reference = kReferenceResolution);

}  // namespace Engine::UI
