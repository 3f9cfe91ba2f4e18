/*
 * Derives the canvas size from one uniform scale, where 0 marks an empty screen or reference.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

namespace Engine::UI {

float CanvasScale(const glm::vec2& screen, const glm::vec2& reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 0;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec2 CanvasSize(const glm::vec2& screen, const glm::vec2& reference) {
    const float scale = CanvasScale(screen, reference);
    // At 540 x 1200 the scale is min(0.5, 0.625) = 0.5, giving 1080 x 2400.
    return scale > 0 ? screen / scale : glm::vec2(0);
}

}  // namespace Engine::UI
