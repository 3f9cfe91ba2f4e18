#pragma once
// A layout group: places its active children in a row (left to right) or a column (top to bottom) inside its
// rectangle less the padding, `spacing` apart, the run aligned by `childAlignment`. Each child keeps its size
// (sizeDelta) unless the group stretches it across the run; the group sets the children's anchors and positions.
#include "engine/render/overlay.h"
#include "engine/ui/element.h"

namespace Engine::UI {

/// Space kept free inside a rectangle's edges, canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Element {
public:
    enum class Axis { Horizontal, Vertical };

    explicit LayoutGroup(Axis direction, std::string elementName = {})
        : Element(std::move(elementName)), axis(direction) {}

    Axis axis;
    Padding padding;
    /// Between neighbours, canvas units.
    float spacing = 0;
    /// Where the run and each child sit in the free space.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Stretch every child across the run (its height in a row, its width in a column).
    bool stretchAcross = false;

    void ArrangeChildren() override;
};

}  // namespace Engine::UI
