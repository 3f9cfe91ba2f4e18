#include "engine/ui/layout_group.h"

namespace Engine::UI {

void LayoutGroup::ArrangeChildren() {
    const UiRect& r = localRect();
    const glm::vec2 innerMin = r.min + glm::vec2(padding.left, padding.bottom);
    const glm::vec2 inner = r.size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const int along = axis == Axis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    const int anchor = static_cast<int>(childAlignment);
    const int column = anchor % 3, row = anchor / 3;
    const glm::vec2 align{0.5f * static_cast<float>(column), 0.5f * static_cast<float>(row)};

    float run = 0;
    int count = 0;
    for (size_t i = 0; i < childCount(); ++i)
        if (child(i).active()) {
            run += child(i).rect.sizeDelta[along];
            ++count;
        }
    if (count == 0) return;
    run += spacing * static_cast<float>(count - 1);

    // A row runs left to right; a column top to bottom, so its cursor starts at the top and goes down.
    float cursor =
        along == 0 ? innerMin.x + (inner.x - run) * align.x : innerMin.y + inner.y - (inner.y - run) * (1 - align.y);
    for (size_t i = 0; i < childCount(); ++i) {
        Element& c = child(i);
        if (!c.active()) continue;
        RectTransform& t = c.rect;
        if (stretchAcross) t.sizeDelta[across] = inner[across];
        const glm::vec2 size = t.sizeDelta;
        glm::vec2 slotMin;
        if (along == 0) {
            slotMin.x = cursor;
            cursor += size.x + spacing;
        } else {
            cursor -= size.y;
            slotMin.y = cursor;
            cursor -= spacing;
        }
        slotMin[across] = innerMin[across] + (inner[across] - size[across]) * align[across];
        // Anchored at the group's lower-left corner, the pivot lands at the slot's pivot point.
        t.anchorMin = t.anchorMax = glm::vec2(0);
        t.anchoredPosition = slotMin - r.min + t.pivot * size;
    }
}

}  // namespace Engine::UI
